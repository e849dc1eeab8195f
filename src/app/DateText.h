#pragma once

#include <QString>

// A date typed as day, month and year («25.12.2020», «5.1.2021») written as "yyyy-MM-dd"
// («2020-12-25»). "" and "-" give "", and so does a text in which none of ".", "/", blank,
// "," and "-" occurs exactly twice, or one that is no valid date in the regional
// day-month-year reading («31.02.2020», "2020", «25.12»).
QString ДатаISO(const QString& текст);
