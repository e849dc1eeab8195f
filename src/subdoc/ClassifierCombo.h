#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class НаборСправочников;

// The first item of a classifier list with more than seven entries: opens the search.
inline const QString ПунктНайти = QStringLiteral("Найти...");

// ЗаполнитьСправочник: the items of a list combo bound to a classifier, in display form
// ("text (code)" for the document classifiers, "code - text" for entries flagged "1", the
// text otherwise). A document classifier is narrowed to the codes beginning with filtrDoc
// when the main window's option МПФильтр is ticked, or cannot be read (nothing); "Найти..."
// stands first when more than seven entries not flagged "1" were listed. A set without
// entries gives no items.
QStringList ЗаполнитьСправочник(const НаборСправочников& справочники, const QString& имя,
                               const QString& filtrDoc, std::optional<bool> мпФильтр);

// КодПоТексту: the code of the entry of the named classifier shown by the text in any of its
// four forms (text (code), code - text, code, text), blanks and letter case ignored; "" when
// no entry of that classifier shows it.
QString КодПоТексту(const НаборСправочников& справочники, const QString& текст, const QString& имя);
// The same, where a code that the stored text held and the classifier lacks (one of
// кодыВнеСписка) stands for itself.
QString КодПоТексту(const НаборСправочников& справочники, const QString& текст, const QString& имя,
                   const QSet<QString>& кодыВнеСписка);
