/*
 * Writes the error to standard error, then opens a message box with the same text and returns
 * without waiting for an answer.
 */
#include "platform/qt/QtErrorReport.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

#include "platform/Forms.h"
#include "platform/qt/QtHost.h"

void ReportException(const std::exception& error) {
    const QString name = QCoreApplication::applicationName();
    std::cerr << name.toStdString() << ": " << error.what() << std::endl;

    QWidget* parent = QApplication::activeWindow();
    if (parent == nullptr && Application->MainForm() != nullptr) parent = QtWidgetOf(Application->MainForm());
    // open(), not exec(): the program goes on while the report is shown.
    auto* box = new QMessageBox(QMessageBox::Critical, name, QString::fromUtf8(error.what()), QMessageBox::Ok, parent);
    // open() returns at once, so the box has to delete itself when it closes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
