#pragma once

// Panels that answer with the URLs a test queued, and remember what was asked.

#include "section/file_panels.h"

#include <QList>
#include <QQueue>

class FakeFilePanels final : public FilePanels
{
public:
    FakeFilePanels() { FilePanels::setCurrent(this); }
    ~FakeFilePanels() override { FilePanels::setCurrent(nullptr); }

    // The next answers, in order; an empty URL is a cancel. With none queued, cancels.
    QQueue<QUrl> answers;
    // Titles of the panels shown, and the suggested names of save panels.
    QStringList titles;
    QStringList suggestedNames;
    // The folders the open panels started in (empty: the default one).
    QList<QUrl> startFolders;

    void chooseFileToOpen(const QString &title, const QStringList &, Answer answer, const QUrl &startFolder) override
    {
        titles << title;
        startFolders << startFolder;
        answer(next());
    }
    void chooseSaveLocation(const QString &title, const QString &suggestedName, const QStringList &,
                            Answer answer) override
    {
        titles << title;
        suggestedNames << suggestedName;
        answer(next());
    }
    void chooseFolder(const QString &title, Answer answer) override
    {
        titles << title;
        answer(next());
    }

private:
    QUrl next() { return answers.isEmpty() ? QUrl() : answers.dequeue(); }
};
