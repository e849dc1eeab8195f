#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The editor's check of an electronic document ("Проверить электронный документ"): first
// whether it is well-formed XML, then whether it is valid against the registry schema of its
// kind and version that ships with the program.
struct ПроблемаДокумента {
    int строка = 0;    // 1-based; 0 when the problem has no place
    int позиция = 0;   // 1-based column; 0 when unknown
    QString текст;     // as the list shows it
};

struct ИтогПроверки {
    bool проверен = false;   // a schema was there and the check ran to its end
    bool правильный = false; // well-formed and, when checked, valid
    QString итог;            // the one line for the status bar
    QList<ПроблемаДокумента> проблемы;
};

// `байты` are the document's bytes as they would be saved, `utf8` their encoding (else
// Windows-1251, which the document's declaration names); `версияВСиле` stands for a document
// that states no version.
ИтогПроверки ПроверитьДокумент(const QByteArray& байты, bool utf8, int версияВСиле);

// The findings of the schema validator ("Строка N: text") as problems with their lines.
QList<ПроблемаДокумента> ПроблемыПоСтрокам(const QStringList& ошибки);
