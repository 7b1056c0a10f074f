#pragma once

// The open, save and folder panels, behind one interface so that tests can
// answer them with chosen paths. Every call answers once through its callback,
// with an empty URL when the user cancels. The system's panels return at once
// and answer later, from the event loop: by then the object that asked may be
// gone, so an answer reaches it through a guard (a QPointer).

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class FilePanels
{
public:
    using Answer = std::function<void(const QUrl &url)>;

    virtual ~FilePanels() = default;

    // Name filters use the panel form: "Session Velbra Zevi (*.cdb)".
    // The panel starts in `startFolder` when one is given.
    virtual void chooseFileToOpen(const QString &title, const QStringList &nameFilters, Answer answer,
                                  const QUrl &startFolder = QUrl()) = 0;
    virtual void chooseSaveLocation(const QString &title, const QString &suggestedName, const QStringList &nameFilters,
                                    Answer answer) = 0;
    virtual void chooseFolder(const QString &title, Answer answer) = 0;

    // The panels in use: the system's, unless a test set others.
    static FilePanels &current();
    // Replaces the panels (nullptr restores the system's); the caller keeps ownership.
    static void setCurrent(FilePanels *panels);

    // The filter of session files.
    static QStringList sessionFileFilters();
    // The extension that a file saved under these filters must carry: "cdb"
    // for "Session Velbra Zevi (*.cdb)"; empty when the first filter names none.
    static QString filterSuffix(const QStringList &nameFilters);
    // A name chosen in a save panel, with that extension added when the user left it out.
    static QUrl withFilterSuffix(const QUrl &url, const QStringList &nameFilters);
};
