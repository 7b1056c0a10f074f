#include "file_panels.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Each panel is shown without a loop of its own: the call returns at once and
// the answer comes from the window's event loop once the user closes the
// panel. A loop run inside the call let the window finish a page switch
// under the handler that asked, deleting the button whose handler was still
// running. The panels own each panel they show until it is answered.
class SystemFilePanels final : public FilePanels
{
public:
    void chooseFileToOpen(const QString &title, const QStringList &nameFilters, Answer answer,
                          const QUrl &start) override
    {
        if (refuseWhileShown(answer))
            return;
        auto *dialog = new QFileDialog(nullptr, title);
        prepare(*dialog, QFileDialog::ExistingFile, QStringLiteral("Ouvrir"));
        dialog->setNameFilters(nameFilters);
        dialog->setDirectoryUrl(start.isEmpty() ? startFolder() : start);
        show(dialog, std::move(answer));
    }

    void chooseSaveLocation(const QString &title, const QString &suggestedName, const QStringList &nameFilters,
                            Answer answer) override
    {
        if (refuseWhileShown(answer))
            return;
        auto *dialog = new QFileDialog(nullptr, title);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        prepare(*dialog, QFileDialog::AnyFile,
                title.startsWith(QStringLiteral("Exporter")) ? QStringLiteral("Exporter") : QStringLiteral("Enregistrer"));
        dialog->setNameFilters(nameFilters);
        // A name typed without the extension gets it, and the overwrite
        // question is asked about the file that will really be written.
        dialog->setDefaultSuffix(filterSuffix(nameFilters));
        dialog->setDirectoryUrl(startFolder());
        dialog->selectFile(suggestedName);
        show(dialog, [answer = std::move(answer), nameFilters](const QUrl &chosen) {
            answer(chosen.isEmpty() ? chosen : withFilterSuffix(chosen, nameFilters));
        });
    }

    void chooseFolder(const QString &title, Answer answer) override
    {
        if (refuseWhileShown(answer))
            return;
        auto *dialog = new QFileDialog(nullptr, title);
        prepare(*dialog, QFileDialog::Directory, QStringLiteral("Enregistrer ici"));
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setDirectoryUrl(startFolder());
        show(dialog, std::move(answer));
    }

private:
    // One panel at a time: asked for while one shows, the answer is « Annuler »
    // at once, and the panel shown keeps the keyboard.
    bool refuseWhileShown(const Answer &answer)
    {
        if (!m_shown || !m_shown->isVisible())
            return false;
        m_shown->raise();
        m_shown->activateWindow();
        answer(QUrl());
        return true;
    }

    // The desktop's own dialog where it offers one; Qt's otherwise, in French
    // (the translations are loaded at start), wide enough for its columns.
    static void prepare(QFileDialog &dialog, QFileDialog::FileMode mode, const QString &acceptLabel)
    {
        dialog.setFileMode(mode);
        dialog.setLabelText(QFileDialog::Accept, acceptLabel);
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
        dialog.resize(860, 540);
    }

    // The window the panel stands over: the one with the keyboard, else the
    // first shown window of the application (a panel asked for while the
    // application is in the background).
    static QWindow *askingWindow()
    {
        if (QWindow *focused = QGuiApplication::focusWindow())
            return focused;
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->type() == Qt::Window)
                return window;
        }
        return nullptr;
    }

    // The panel stands over the window that asked for it and keeps the
    // user's input from it while it shows; that window has the keyboard
    // again once it closes: without a window manager that gives it back, the
    // next key would go nowhere. The answer is given once, after the panel
    // has left the screen.
    void show(QFileDialog *dialog, Answer answer)
    {
        m_shown = dialog;
        const QPointer<QWindow> asking = askingWindow();
        dialog->winId();
        if (asking && dialog->windowHandle())
            dialog->windowHandle()->setTransientParent(asking);
        QObject::connect(
            dialog, &QDialog::finished, dialog,
            [dialog, asking, answer = std::move(answer)](int result) {
                QUrl chosen;
                if (result == QDialog::Accepted && !dialog->selectedUrls().isEmpty())
                    chosen = dialog->selectedUrls().constFirst();
                dialog->deleteLater();
                if (asking)
                    asking->requestActivate();
                answer(chosen);
            },
            Qt::SingleShotConnection);
        dialog->open();
    }

    QPointer<QFileDialog> m_shown;

    // The documents folder when there is one; a first run may not have it yet.
    static QUrl startFolder()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QUrl::fromLocalFile(QDir(documents).exists() ? documents : QDir::homePath());
    }
};

FilePanels *g_override = nullptr;

} // namespace

FilePanels &FilePanels::current()
{
    static SystemFilePanels system;
    return g_override ? *g_override : system;
}

void FilePanels::setCurrent(FilePanels *panels)
{
    g_override = panels;
}

QStringList FilePanels::sessionFileFilters()
{
    return {QStringLiteral("Session Velbra Zevi (*.cdb)")};
}

QString FilePanels::filterSuffix(const QStringList &nameFilters)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilters.value(0));
    return match.hasMatch() ? match.captured(1) : QString();
}

QUrl FilePanels::withFilterSuffix(const QUrl &url, const QStringList &nameFilters)
{
    const QString suffix = filterSuffix(nameFilters);
    if (url.isEmpty() || !url.isLocalFile() || suffix.isEmpty())
        return url;
    const QString path = url.toLocalFile();
    if (path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        return url;
    return QUrl::fromLocalFile(path + QLatin1Char('.') + suffix);
}
