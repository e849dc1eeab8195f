#pragma once

// Texts of one number each, with "." and with ",", and the text a column of two decimals holds
// for each, whichever way the text came in (typed, pasted, imported, computed, exported): the
// number's 15-digit form rounded half away from zero. "465143.4549999999" is how other programs
// write 465143.455 held in binary. Digit groups set apart by a blank of any of the four kinds
// spreadsheets and word processors put there (U+0020, U+00A0, U+202F, U+2009) read as the same
// number without them: «465 143,45» is 465143.45, never 465.

#include <QString>

#include <vector>

struct DecimalReading {
    QString text;
    QString stored;
};

inline std::vector<DecimalReading> decimalReadings() {
    const std::vector<DecimalReading> withPoint = {
        {"465143.4549999999", "465143.46"}, {"465143.455", "465143.46"}, {"6543215.0049999999999999999", "6543215.01"},
        {"0.125", "0.13"},                  {"0.135", "0.14"},           {"2.675", "2.68"},
        {"-0.005", "-0.01"},
    };
    std::vector<DecimalReading> all = withPoint;
    for (const DecimalReading& r : withPoint)
        all.push_back({QString(r.text).replace(u'.', u','), r.stored});
    const char16_t blanks[] = {u' ', u'\u00A0', u'\u202F', u'\u2009'};
    for (const char16_t blank : blanks) {
        const QString b(QChar{blank});
        all.push_back({"465" + b + "143,45", "465143.45"});
        all.push_back({"1" + b + "234" + b + "567,89", "1234567.89"});
        all.push_back({"-6" + b + "543" + b + "215.005", "-6543215.01"});
    }
    return all;
}
