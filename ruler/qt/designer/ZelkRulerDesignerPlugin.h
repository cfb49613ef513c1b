// ZelkRulerWidget for Qt Designer and Qt Creator's form editor: the widget box entry and the
// rulers dropped on a form, which place themselves along their parent's edges.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class ZelkRulerDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit ZelkRulerDesignerPlugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QString domXml() const override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;

    // A ruler on a form knows it lives in a designer: given a parent there it takes the first free
    // edge, except while Designer reads the form from a file. Anywhere else (previews, the drag
    // picture) it is a ruler as a running program has it.
    QWidget* createWidget(QWidget* parent) override;

private:
    bool initialized_ = false;
};

// The widget box picture: a short ruler in the widget's default colours.
QIcon rulerPluginIcon();
