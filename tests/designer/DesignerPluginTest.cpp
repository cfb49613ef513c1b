// The installed Designer plugin, loaded as Designer loads it and driven through Designer's own form
// editor: rulers dropped on a form take its edges one after another, the form as Designer saves it
// reads back unchanged, and outside a form a ruler stays where it is put.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerWidgetFactoryInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

const QString kPluginFile = QStringLiteral(ZELK_DESIGNER_PLUGIN_DIR "/designer/libzelkrulerdesigner.so");
const QString kClass = QStringLiteral("ZelkRulerWidget");
// The widget's Kind values.
enum { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QDesignerCustomWidgetInterface* LoadPlugin() {
    static QPluginLoader loader(kPluginFile);
    if (!loader.load()) ADD_FAILURE() << loader.errorString().toStdString();
    return qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
}

int KindOf(const QWidget* ruler) { return ruler->property("kind").toInt(); }
int IdentStartOf(const QWidget* ruler) { return ruler->property("identStart").toInt(); }

// ----------------------------------------------------------------------------------------------
// What the widget box and the property editor show

TEST(DesignerPlugin, DescribesTheRulerToTheWidgetBox) {
    QDesignerCustomWidgetInterface* plugin = LoadPlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->name(), kClass);
    EXPECT_EQ(plugin->group(), QStringLiteral("Zelk Ruler"));
    EXPECT_EQ(plugin->includeFile(), QStringLiteral("ruler/qt/ZelkRulerWidget.h"));
    EXPECT_FALSE(plugin->isContainer());
    EXPECT_FALSE(plugin->icon().isNull());
    EXPECT_FALSE(plugin->toolTip().isEmpty());
    EXPECT_FALSE(plugin->whatsThis().isEmpty());

    // The widget box makes its entry from this: one ruler of the plugin's class, 257 by 21.
    QXmlStreamReader xml(plugin->domXml());
    QStringList classes;
    QString geometry;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QStringLiteral("widget")) {
            classes << xml.attributes().value(QStringLiteral("class")).toString();
        } else if (xml.name() == QStringLiteral("width") || xml.name() == QStringLiteral("height")) {
            geometry += xml.readElementText() + u' ';
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(classes, QStringList{kClass});
    EXPECT_EQ(geometry, QStringLiteral("257 21 "));
}

TEST(DesignerPlugin, EveryPropertyOfTheWidgetIsEditable) {
    QDesignerCustomWidgetInterface* plugin = LoadPlugin();
    ASSERT_NE(plugin, nullptr);
    const std::unique_ptr<QWidget> ruler(plugin->createWidget(nullptr));
    const QMetaObject* meta = ruler->metaObject();
    EXPECT_EQ(meta->className(), kClass);
    ASSERT_GT(meta->propertyCount(), meta->propertyOffset());
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        EXPECT_TRUE(property.isDesignable() && property.isWritable() && property.isStored()) << property.name();
    }
}

// ----------------------------------------------------------------------------------------------
// Designer's form editor with the plugin loaded, and one form of 400 x 300 on it

class FormEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(LoadPlugin(), nullptr);
        QCoreApplication::addLibraryPath(QStringLiteral(ZELK_DESIGNER_PLUGIN_DIR));
        core_ = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::initializeResources();
        QDesignerComponents::initializePlugins(core_);
        new QDesignerIntegration(core_, core_);
    }
    static void TearDownTestSuite() {
        delete core_;
        core_ = nullptr;
    }
    void SetUp() override { form = NewForm(kEmptyForm); }
    void TearDown() override { delete form; }

    static QDesignerFormWindowInterface* NewForm(const QString& contents) {
        QDesignerFormWindowInterface* made = core_->formWindowManager()->createFormWindow(nullptr);
        made->setContents(contents);
        Settle();
        return made;
    }

    // As Designer drops a widget from its widget box: made by the plugin on the form, set where
    // the pointer let go of it, then taken into the form; the drop ends with the event.
    QWidget* Drop(QWidget* on) {
        QWidget* made = core_->widgetFactory()->createWidget(kClass, on);
        form->ensureUniqueObjectName(made);
        made->setGeometry(150, 100, 257, 21);
        form->manageWidget(made);
        made->show();
        Settle();
        return made;
    }

    static QWidgetList RulersOn(const QWidget* parent) {
        QWidgetList rulers;
        for (QObject* child : parent->children()) {
            if (child->metaObject()->className() == kClass) rulers << static_cast<QWidget*>(child);
        }
        return rulers;
    }

    static inline const QString kEmptyForm = QStringLiteral(
        "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
        "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect>"
        "</property></widget></ui>");
    static inline QDesignerFormEditorInterface* core_ = nullptr;
    QDesignerFormWindowInterface* form = nullptr;
};

struct DropRow {
    std::string Name;
    int kind;
    QRect frame;
    // The first ruler's indent once this one is down.
    int topIndent;
};

TEST_F(FormEditor, FiveRulersDroppedOneAfterAnotherFrameTheForm) {
    const std::vector<DropRow> drops = {
        {"first takes the top", kTop, QRect(0, 0, 400, 21), 0},
        {"second the left, below it, and widens its indent", kLeft, QRect(0, 21, 21, 279), 21},
        {"third the right", kRight, QRect(379, 21, 21, 279), 21},
        {"fourth the bottom", kBottom, QRect(0, 279, 400, 21), 21},
        {"fifth stays where it was dropped", kTop, QRect(150, 100, 257, 21), 21},
    };
    QWidget* main = form->mainContainer();
    ASSERT_NE(main, nullptr);
    QWidgetList dropped;
    for (const DropRow& row : drops) {
        SCOPED_TRACE(row.Name);
        dropped << Drop(main);
        EXPECT_EQ(KindOf(dropped.back()), row.kind);
        EXPECT_EQ(dropped.back()->geometry(), row.frame);
        EXPECT_EQ(IdentStartOf(dropped.front()), row.topIndent);
    }
    // The bottom ruler shortened the side ones, as alignment would; no other indent changed.
    EXPECT_EQ(dropped[1]->geometry(), QRect(0, 21, 21, 258));
    EXPECT_EQ(dropped[2]->geometry(), QRect(379, 21, 21, 258));
    for (int i = 1; i < dropped.size(); ++i) EXPECT_EQ(IdentStartOf(dropped[i]), 0) << i;
}

TEST_F(FormEditor, RulersGoToTheEdgesOfTheWidgetTheyAreDroppedOn) {
    // A ruler on the form itself does not count for a panel inside it.
    Drop(form->mainContainer());
    QWidget* panel = core_->widgetFactory()->createWidget(QStringLiteral("QFrame"), form->mainContainer());
    panel->setGeometry(50, 50, 200, 100);
    form->manageWidget(panel);
    Settle();
    const QWidget* onPanel = Drop(panel);
    EXPECT_EQ(KindOf(onPanel), kTop);
    EXPECT_EQ(onPanel->geometry(), QRect(0, 0, 200, 21));
}

TEST_F(FormEditor, TheSavedFormReadsBackAsSavedWithoutPlacingAgain) {
    QWidget* main = form->mainContainer();
    for (int i = 0; i < 4; ++i) Drop(main);
    const QWidgetList saved = RulersOn(main);
    ASSERT_EQ(saved.size(), 4);
    struct Edit {
        std::string Name;
        // The top ruler's indent as edited in the property editor, or none.
        int edited;
        int read;
    };
    // Placing the left ruler again while the form loads would put 21 back.
    const std::vector<Edit> edits = {{"the indent the placement gave", -1, 21}, {"an indent edited after", 5, 5}};
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.Name);
        if (edit.edited >= 0) form->cursor()->setWidgetProperty(saved[0], QStringLiteral("identStart"), edit.edited);
        const std::unique_ptr<QDesignerFormWindowInterface> loaded(NewForm(form->contents()));
        const QWidgetList read = RulersOn(loaded->mainContainer());
        ASSERT_EQ(read.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(KindOf(read[i]), KindOf(saved[i])) << i;
            EXPECT_EQ(read[i]->geometry(), saved[i]->geometry()) << i;
        }
        EXPECT_EQ(IdentStartOf(read[0]), edit.read);
    }
}

TEST_F(FormEditor, ALoadedRulerIsPlacedAgainWhenMovedToAnotherParent) {
    QWidget* main = form->mainContainer();
    for (int i = 0; i < 4; ++i) Drop(main);
    const std::unique_ptr<QDesignerFormWindowInterface> loaded(NewForm(form->contents()));
    QWidget* panel = core_->widgetFactory()->createWidget(QStringLiteral("QFrame"), loaded->mainContainer());
    panel->resize(120, 80);
    loaded->manageWidget(panel);
    QWidget* bottom = RulersOn(loaded->mainContainer()).back();
    ASSERT_EQ(KindOf(bottom), kBottom);
    // As Designer moves a widget: to the new parent, then to where the pointer let go of it.
    bottom->setParent(panel);
    bottom->setGeometry(30, 40, 257, 21);
    Settle();
    EXPECT_EQ(KindOf(bottom), kTop);
    EXPECT_EQ(bottom->geometry(), QRect(0, 0, 120, 21));
}

// ----------------------------------------------------------------------------------------------
// Outside a form

TEST(DesignerPlugin, ARulerOutsideAFormStaysWhereItIsPut) {
    QDesignerCustomWidgetInterface* plugin = LoadPlugin();
    ASSERT_NE(plugin, nullptr);
    QWidget window;
    window.resize(400, 300);
    QWidget* first = plugin->createWidget(&window);
    first->setGeometry(30, 40, 200, 21);
    QWidget* second = plugin->createWidget(nullptr);
    second->setGeometry(30, 80, 200, 21);
    second->setParent(&window);
    for (const QWidget* ruler : {first, second}) EXPECT_EQ(KindOf(ruler), kTop);
    EXPECT_EQ(first->geometry(), QRect(30, 40, 200, 21));
    EXPECT_EQ(second->geometry(), QRect(30, 80, 200, 21));
    EXPECT_EQ(IdentStartOf(first), 0);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
