/*
 * Asks the user for files and folders through Qt's modal dialogs and hands each choice to a
 * callback, which runs before the call returns. A cancelled dialog still answers, with an empty
 * URL. Callers get the panels from one process-wide accessor, whose implementation can be swapped.
 */
#include "file_panels.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

class SystemFilePanels final : public FilePanels
{
public:
    void chooseFileToOpen(const QString &title, const QStringList &nameFilters, Answer answer,
                          const QUrl &start) override
    {
        // Qt takes the filters as one string, separated by ";;".
        answer(QFileDialog::getOpenFileUrl(nullptr, title, start.isEmpty() ? startFolder() : start,
                                           nameFilters.join(QStringLiteral(";;"))));
    }

    void chooseSaveLocation(const QString &title, const QString &suggestedName, const QStringList &nameFilters,
                            Answer answer) override
    {
        QFileDialog dialog(nullptr, title);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(nameFilters);
        // A name typed without the extension gets it, and the overwrite
        // question is asked about the file that will really be written.
        dialog.setDefaultSuffix(filterSuffix(nameFilters));
        dialog.setDirectoryUrl(startFolder());
        dialog.selectFile(suggestedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty()) {
            answer(QUrl());
            return;
        }
        answer(withFilterSuffix(dialog.selectedUrls().constFirst(), nameFilters));
    }

    void chooseFolder(const QString &title, Answer answer) override
    {
        answer(QFileDialog::getExistingDirectoryUrl(nullptr, title, startFolder()));
    }

private:
    static QUrl startFolder()
    {
        return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
};

// Not owned: whoever sets it keeps it alive until it is replaced; null selects the system dialogs.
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

// Reads the first filter only: "Session Velbra Zevi (*.cdb)" gives "cdb". An empty list, or a
// pattern such as "*" with no extension, gives an empty string.
QString FilePanels::filterSuffix(const QStringList &nameFilters)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilters.value(0));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Appends rather than replaces: with "cdb", "notes.v2" becomes "notes.v2.cdb", while "notes.CDB"
// stays as it is because case is ignored. Empty and non-local URLs come back unchanged.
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
