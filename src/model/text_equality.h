#pragma once

#include <QStringView>

// Texts compared as the user reads them: canonically equivalent Unicode forms
// (a precomposed "é" and "e" followed by a combining accent) are equal; case,
// accents and spaces still count.
bool textsEqual(QStringView a, QStringView b);
