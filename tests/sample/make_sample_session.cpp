// Writes the sample session to the file named on the command line, for looking
// at the screens and the PDF output on realistic data:
//   velbra-sample-session /tmp/atelier.cdb
// Session code "1234"; answer to the security question "Caramel".

#include "sample_session.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    // An option is never taken for the file to write.
    if (app.arguments().size() != 2 || app.arguments().at(1).startsWith(u'-')) {
        err << "Usage : velbra-sample-session FICHIER.cdb\n";
        return app.arguments().size() == 2 && (app.arguments().at(1) == u"-h" || app.arguments().at(1) == u"--help") ? 0 : 2;
    }
    SessionFileError error;
    const std::optional<QByteArray> bytes =
        AppDatabase::encode(SampleSession::generate(), SessionFileFormat::export_, &error);
    if (!bytes) {
        err << "Écriture impossible : " << error.description() << '\n';
        return 1;
    }
    QSaveFile file(app.arguments().at(1));
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        err << "Écriture impossible : " << file.errorString() << '\n';
        return 1;
    }
    return 0;
}
