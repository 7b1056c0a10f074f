#include "system_alerts.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace SystemAlerts {

namespace {

Presenter &presenter()
{
    static Presenter current;
    return current;
}

// Shown without a loop of its own: the call returns at once, as the handler
// that asked does, and the alert stays over the window, keeping the user's
// input from it, until "OK" closes and deletes it. A loop run here would let
// the window delete that handler's item while it still runs.
void showDialog(const QString &message, const QString &informativeText, Style style)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning().noquote() << message << informativeText;
        return;
    }
    auto *box = new QMessageBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QApplication::applicationName());
    box->setText(message);
    box->setInformativeText(informativeText);
    switch (style) {
    case Style::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case Style::Informational:
        box->setIcon(QMessageBox::Information);
        break;
    case Style::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    }
    box->setDefaultButton(box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    // Over the window that asked, which has the keyboard again once it closes.
    const QPointer<QWindow> asking = QGuiApplication::focusWindow();
    box->winId();
    if (asking && box->windowHandle())
        box->windowHandle()->setTransientParent(asking);
    QObject::connect(box, &QDialog::finished, box, [asking] {
        if (asking)
            asking->requestActivate();
    });
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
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
