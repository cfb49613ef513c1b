#include "ZelkRulerDesignerPlugin.h"

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include "ruler/RulerPlacement_p.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"

namespace {

// Designer reads a form into a main container that it adopts only once the whole file is read, so
// a parent outside the form's main container is one being loaded.
bool beingLoaded(const QDesignerFormWindowInterface& form, const QWidget* parent) {
    const QWidget* main = form.mainContainer();
    return main == nullptr || (parent != main && !main->isAncestorOf(parent));
}

// Designer stores only the properties it knows were edited, and it sets the geometry of a widget
// it inserts or moves to where the pointer let go of it. Once the drop is done the placement is
// told to it as edits: the frame at the edge, the kind, and the indent of the top ruler.
void tellDesigner(ZelkRulerWidget* ruler) {
    const QRect frame = ruler->geometry();
    QPointer<QDesignerFormWindowInterface> form = QDesignerFormWindowInterface::findFormWindow(ruler);
    QTimer::singleShot(0, ruler, [form, ruler, frame] {
        if (form == nullptr || !form->isManaged(ruler)) return;
        form->cursor()->setWidgetProperty(ruler, QStringLiteral("geometry"), frame);
        const auto edited = [&form](QObject* widget, const QString& property) {
            auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(form->core()->extensionManager(), widget);
            if (sheet != nullptr && sheet->indexOf(property) >= 0) sheet->setChanged(sheet->indexOf(property), true);
        };
        edited(ruler, QStringLiteral("kind"));
        if (!WidensTopIndent(static_cast<TRulerKind>(ruler->kind())) || ruler->parentWidget() == nullptr) return;
        for (QObject* sibling : ruler->parentWidget()->children()) {
            auto* top = qobject_cast<ZelkRulerWidget*>(sibling);
            if (top != nullptr && top != ruler && top->kind() == ZelkRulerWidget::Top) {
                edited(top, QStringLiteral("identStart"));
                break;
            }
        }
    });
}

}  // namespace

ZelkRulerDesignerPlugin::ZelkRulerDesignerPlugin(QObject* parent) : QObject(parent) {}

QString ZelkRulerDesignerPlugin::name() const { return QStringLiteral("ZelkRulerWidget"); }
QString ZelkRulerDesignerPlugin::group() const { return QStringLiteral("Zelk Ruler"); }

QString ZelkRulerDesignerPlugin::toolTip() const {
    return tr("Ruler: a measuring scale along one edge of a work area");
}

QString ZelkRulerDesignerPlugin::whatsThis() const {
    return tr("A ruler draws a scale along one edge of a work area, with a unit caption, a track line "
              "that follows the pointer and an optional range band. Rulers dropped one after another "
              "on a widget take its top, left, right and bottom edges; the top ruler's start indent "
              "then leaves room for the left one.");
}

QString ZelkRulerDesignerPlugin::includeFile() const { return QStringLiteral("ruler/qt/ZelkRulerWidget.h"); }
QIcon ZelkRulerDesignerPlugin::icon() const { return rulerPluginIcon(); }
bool ZelkRulerDesignerPlugin::isContainer() const { return false; }

QString ZelkRulerDesignerPlugin::domXml() const {
    return QStringLiteral(
        "<ui language=\"c++\" displayname=\"Ruler\">\n"
        " <widget class=\"ZelkRulerWidget\" name=\"ruler\">\n"
        "  <property name=\"geometry\">\n"
        "   <rect><x>0</x><y>0</y><width>257</width><height>21</height></rect>\n"
        "  </property>\n"
        " </widget>\n"
        "</ui>\n");
}

bool ZelkRulerDesignerPlugin::isInitialized() const { return initialized_; }
void ZelkRulerDesignerPlugin::initialize(QDesignerFormEditorInterface*) { initialized_ = true; }

QWidget* ZelkRulerDesignerPlugin::createWidget(QWidget* parent) {
    auto* ruler = new ZelkRulerWidget;
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(parent);
    if (form == nullptr) {
        ruler->setParent(parent);
        return ruler;
    }
    TZelkGraphicRuler* core = ruler->ruler();
    core->SetComponentStateFlag(csDesigning, true);
    if (beingLoaded(*form, parent)) {
        core->SetComponentStateFlag(csLoading, true);
        QObject::connect(
            form, &QDesignerFormWindowInterface::mainContainerChanged, ruler,
            [core] { core->SetComponentStateFlag(csLoading, false); }, Qt::SingleShotConnection);
    }
    QObject::connect(ruler, &ZelkRulerWidget::placedInDesigner, ruler, [ruler] { tellDesigner(ruler); });
    ruler->setParent(parent);
    return ruler;
}
