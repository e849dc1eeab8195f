#pragma once

#include <QList>
#include <QString>

// The template plans the program ships in its plans folder, one per generation that a
// change of generation opens: "План 1_04.vmr" (generation 4), "План 1_05.vmr" (5),
// "План 1_06.vmr" (6), "План 1_2017.vmr" (8) and "План 1.vmr" (3, serving 2 and 3). Each is
// a new plan of its generation: the sections of a new plan, every field at its starting
// value, dates left to the day the plan is opened, and "МПВерсияXML" naming the generation.
// The program writes a template when it is missing from the plans folder; a template the
// user has edited is kept as it is.
namespace ШаблоныПланов {

struct Шаблон {
    int поколение;
    QString имяФайла;
    // The file the program ships, compiled in (":/planfile/templates/...").
    QString ресурс;
};
// The templates, in the order above.
const QList<Шаблон>& Шаблоны();

// Writes the template of a generation to the path (atomically). The description tables
// must have been built; the generation in force before the call is made current again
// afterwards. False, with the reason in `error`, when the file cannot be written.
bool ЗаписатьШаблонПлана(int поколение, const QString& путь, QString* error = nullptr);

// Puts every template missing from the plans folder under the program folder there: the
// shipped file when the program has one, else one written anew (building the description
// tables first when that has not been done). Returns the paths written; failures are passed
// over (the change of generation reports a missing template).
QStringList ЗаписатьНедостающиеШаблоны(const QString& папкаПрограммы);
// True when the file holds exactly a template the program ships, untouched: a blank plan of
// its generation, with no data of an example in it.
bool ЭтоНетронутыйШаблон(const QString& путь);
QStringList ЗаписатьНедостающиеШаблоны();

}  // namespace ШаблоныПланов
