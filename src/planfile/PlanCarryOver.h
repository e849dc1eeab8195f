#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class СредаПлана;

// Carrying the open plan's values into the plan of another schema generation. The plan is
// taken as its plan file would hold it while its own description is current; once the new
// generation's template is open, every value whose field the new description holds (by its
// key, a table as a table and a tick as a tick) and every cell whose column the new table
// holds (by the column's key) goes into it: the instances and their print marks, the
// rasters, field values, table rows and the sub-document texts the fields keep. The
// generation field stays the new one's. What the new description has no place for is named
// by caption, as the old pages showed it.
namespace ПереносПлана {

struct СнимокПлана {
    QString текст;                 // the plan file text of the plan, in its own description
    QHash<QString, QString> виды;  // field key -> kind
    QHash<QString, QString> поля;  // field key -> caption as the page shows it
    QHash<QString, QString> графы;  // table key + "/" + column key -> caption as the grid shows it
};

// The open plan with the captions of its description.
СнимокПлана СнятьПлан(СредаПлана& среда);

// Carries the snapshot into the open plan (the template of the new generation, already read):
// the plan is read anew from the template merged with the carried lines. Returns the lines of
// the protocol for what held a value and could not be carried ("" for none).
QStringList ПеренестиВПлан(СредаПлана& среда, const СнимокПлана& снимок);

// The protocol of a change of generation, in the program folder.
inline const QString ФайлПротоколаПереноса = QStringLiteral("Протокол смены версии.txt");

}  // namespace ПереносПлана
