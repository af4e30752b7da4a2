#include "error_guard.h"

#include <QMessageBox>
#include <QString>

#include "report_text.h"

void MessageBoxReporter::Show(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle),
                    QString::fromStdString(text), QMessageBox::Ok, m_parent);
    box.setObjectName("ErrorBox");
    box.exec();
}

void ErrorGuard::Run(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
}

void ErrorGuard::ReportError(const std::string& message) { m_reporter->Show(ErrorReportText(message)); }
