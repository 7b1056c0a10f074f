#include "file_panels.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace {

class SystemFilePanels final : public FilePanels
{
public:
    void chooseFileToOpen(const QString &title, const QStringList &nameFilters, Answer answer,
                          const QUrl &start) override
    {
        answer(QFileDialog::getOpenFileUrl(nullptr, title, start.isEmpty() ? startFolder() : start,
                                           nameFilters.join(QStringLiteral(";;"))));
    }

    void chooseSaveLocation(const QString &title, const QString &suggestedName, const QStringList &nameFilters,
                            Answer answer) override
    {
        QUrl start = startFolder();
        start.setPath(start.path() + QLatin1Char('/') + suggestedName);
        answer(QFileDialog::getSaveFileUrl(nullptr, title, start, nameFilters.join(QStringLiteral(";;"))));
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
