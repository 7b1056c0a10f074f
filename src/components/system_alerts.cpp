#include "system_alerts.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPushButton>

namespace SystemAlerts {

namespace {

Presenter &presenter()
{
    static Presenter current;
    return current;
}

void showDialog(const QString &message, const QString &informativeText, Style style)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning().noquote() << message << informativeText;
        return;
    }
    QMessageBox box;
    box.setWindowTitle(QApplication::applicationName());
    box.setText(message);
    box.setInformativeText(informativeText);
    switch (style) {
    case Style::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Style::Informational:
        box.setIcon(QMessageBox::Information);
        break;
    case Style::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

} // namespace

void showModalAlert(const QString &message, const QString &informativeText, Style style)
{
    if (presenter())
        presenter()(message, informativeText, style);
    else
        showDialog(message, informativeText, style);
}

void showRequiredFieldAlert(const QString &text)
{
    showModalAlert(QStringLiteral("Champ obligatoire"), text, Style::Warning);
}

void setPresenter(Presenter replacement)
{
    presenter() = std::move(replacement);
}

} // namespace SystemAlerts
