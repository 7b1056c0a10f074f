#include "file_panels.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

class SystemFilePanels final : public FilePanels
{
public:
    void chooseFileToOpen(const QString &title, const QStringList &nameFilters, Answer answer,
                          const QUrl &start) override
    {
        QFileDialog dialog(nullptr, title);
        prepare(dialog, QFileDialog::ExistingFile, QStringLiteral("Ouvrir"));
        dialog.setNameFilters(nameFilters);
        dialog.setDirectoryUrl(start.isEmpty() ? startFolder() : start);
        answer(run(dialog));
    }

    void chooseSaveLocation(const QString &title, const QString &suggestedName, const QStringList &nameFilters,
                            Answer answer) override
    {
        QFileDialog dialog(nullptr, title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        prepare(dialog, QFileDialog::AnyFile,
                title.startsWith(QStringLiteral("Exporter")) ? QStringLiteral("Exporter") : QStringLiteral("Enregistrer"));
        dialog.setNameFilters(nameFilters);
        // A name typed without the extension gets it, and the overwrite
        // question is asked about the file that will really be written.
        dialog.setDefaultSuffix(filterSuffix(nameFilters));
        dialog.setDirectoryUrl(startFolder());
        dialog.selectFile(suggestedName);
        const QUrl chosen = run(dialog);
        answer(chosen.isEmpty() ? chosen : withFilterSuffix(chosen, nameFilters));
    }

    void chooseFolder(const QString &title, Answer answer) override
    {
        QFileDialog dialog(nullptr, title);
        prepare(dialog, QFileDialog::Directory, QStringLiteral("Enregistrer ici"));
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setDirectoryUrl(startFolder());
        answer(run(dialog));
    }

private:
    // The desktop's own dialog where it offers one; Qt's otherwise, in French
    // (the translations are loaded at start), wide enough for its columns.
    static void prepare(QFileDialog &dialog, QFileDialog::FileMode mode, const QString &acceptLabel)
    {
        dialog.setFileMode(mode);
        dialog.setLabelText(QFileDialog::Accept, acceptLabel);
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
        dialog.resize(860, 540);
    }

    // The panel stands over the window that asked for it, and that window
    // has the keyboard again once it closes: without a window manager that
    // gives it back, the next key would go nowhere.
    static QUrl run(QFileDialog &dialog)
    {
        const QPointer<QWindow> asking = QGuiApplication::focusWindow();
        dialog.winId();
        if (asking && dialog.windowHandle())
            dialog.windowHandle()->setTransientParent(asking);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (asking)
            asking->requestActivate();
        if (!accepted || dialog.selectedUrls().isEmpty())
            return QUrl();
        return dialog.selectedUrls().constFirst();
    }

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
