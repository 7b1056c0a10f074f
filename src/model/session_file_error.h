#pragma once

#include <QString>

// Why a session file could not be read or written, and where.
struct SessionFileError
{
    enum class Kind {
        syntax,       // not JSON
        notAnObject,  // the top value is not an object
        missingKey,   // a required key is absent or null
        wrongType,    // a JSON value of another type
        invalidValue, // a bad identifier, date, URL, Base64 text, number or enumeration text
        unwritable    // a value that cannot be written
    };

    Kind kind = Kind::syntax;
    // Keys and indices down to the broken value: "documents[12].lines[3].quantity";
    // map keys in brackets and quotes: embeddedMedia["a/b.png"]. Empty for the file itself.
    QString path;
    QString reason; // French, lower case, no final full stop
    qsizetype offset = -1; // byte offset in the file, when reading
    int line = 0;          // 1-based, when reading
    int column = 0;        // 1-based, in bytes

    // One French sentence for the user, naming the place and the reason.
    QString description() const;
};
