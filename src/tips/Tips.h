#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The tips shown at start-up: a tips document built into the program (":/tips/tips.xml"),
// its records, their order and the links they may carry.
struct Совет {
    QString текст;         // several lines are separated by "\n"
    bool ссылка = false;   // the tip has a link
    QString цель;          // where the link leads ("https://..." or "manual:")
    QString текстСсылки;   // the words of the text shown as the link
};

namespace Советы {

// The records of a tips document, one per "tip" element in document order; a missing child
// leaves its value empty, and only "HasHyperlink" exactly "1" gives a link. A document that
// does not parse gives none.
QList<Совет> ПрочитатьСоветы(const QByteArray& xml);
// The built-in tips.
QList<Совет> ВстроенныеСоветы();

// Shuffles into a single cycle, so that with two or more tips every tip leaves its place:
// for i from the last index down to 1, records i and j = ⌊i · random()⌋ change places;
// `random` gives numbers in [0, 1).
void Перемешать(QList<Совет>& советы, const std::function<double()>& random);

// The tip after (or before) `индекс`, going round at both ends.
int СледующийИндекс(int индекс, int число, bool вперед);

// Where the tip's text shows its link: the first occurrence of the link text; -1 when the tip
// has none or the text lacks it.
qsizetype НачалоСсылки(const Совет& совет);

// A link target the window may open: an "https:" address, or "manual:" for the program's
// manual. Anything else (a program, a file, another scheme) is never opened.
bool ЦельРазрешена(const QString& цель);
inline const QString ЦельРуководство = QStringLiteral("manual:");

// The setting "Settings"/"ShowOnStart": the window shows at start unless it is other than
// "1" (a missing key counts as "1").
bool ПоказыватьПриЗапуске();
void ЗаписатьПоказПриЗапуске(bool неПоказывать);

}  // namespace Советы
