#pragma once

#include <QString>
#include <QStringList>

class PlanDescriptions;
class PlanDocument;

// The text snippets of the engineer's conclusion: temp.txt in the program folder
// (Windows-1251, CR LF), snippets separated by one or more empty lines. Each snippet is a
// template (TemplateText.h) inserted into the conclusion field from the field's pop-up menu;
// the menu's last item opens the file for editing.
namespace ФрагментыТекста {

// The last item of the menu, and the separator before it.
inline const QString РедактироватьШаблон = QStringLiteral("Редактировать шаблон");
inline const QString Разделитель = QStringLiteral("-");

// The five lines of the default snippet.
const QStringList& СтрокиПоУмолчанию();

// temp.txt in the program folder.
QString ПутьФайла();
QString ПутьФайла(const QString& папкаПрограммы);

// Creates the file with the default snippet (each line followed by CR LF) when it is
// missing; true when the file is there afterwards.
bool СоздатьЕслиНет(const QString& путь, QString* error = nullptr);

// The items of the menu made of a file's text: the snippets in file order, then "-" and
// "Редактировать шаблон". A line end is CR LF, LF or CR alone; two or more in a row (one or
// more empty lines) separate snippets; a snippet keeps its inner line ends as CR LF. An item
// may be empty (a file beginning with two empty lines, an empty file): its menu item is hidden.
QStringList РазобратьФрагменты(const QString& текст);

// `ЗагрузитьФрагментыТекста`: the items made of the file, created first with the default
// snippet when missing; a file that cannot be read or created counts as empty.
QStringList ЗагрузитьФрагментыТекста(const QString& путь);

// What a click on item `индекс` asks for: the text to insert, or the file to edit.
struct Выбор {
    enum class Вид { Ничего, Вставить, Редактировать };
    Вид вид = Вид::Ничего;
    QString текст;
};

// `ВставитьФрагментТекста`: the snippet (the item's text, not its caption) expanded over the
// plan; "Редактировать шаблон" asks for the file to be edited; an index outside the items
// asks for nothing.
Выбор ВставитьФрагментТекста(const QStringList& фрагменты, int индекс, const PlanDocument& план,
                             PlanDescriptions& описания);

// The caption of an item: the snippet on one line (line ends as blanks), shortened to
// `длина` characters with "..." when longer.
QString ПодписьПункта(const QString& фрагмент, int длина = 90);

}  // namespace ФрагментыТекста
