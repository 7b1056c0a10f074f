#pragma once

#include <QString>
#include <QStringView>

// Texts compared as the user reads them: canonically equivalent Unicode forms
// (a precomposed "é" and "e" followed by a combining accent) are equal; case,
// accents and spaces still count.
bool textsEqual(QStringView a, QStringView b);

// A status name as every comparison of statuses reads it: surrounding spaces
// (any Unicode space) and tabs dropped, lower case, composed Unicode form.
// "  Payé\t" and "Paye" + combining acute both read "payé". Stored names stay as
// they are; only their readings are compared.
QString statusReading(QStringView name);
