#pragma once

#include <QString>

class PlanDescriptions;

// `ОбзорПоля`, the browse button of a field, as a decision: what the button of element p
// opens, by the field's kind and browse mode.
struct ДействиеОбзора {
    enum class Вид {
        Ничего,
        АрхивZIP,          // mode "77": the plan's ZIP archive (exchange)
        ИзображениеДокумента,  // mode "pdf": an attached image
        ФайлКладр,         // mode "12", "ПутьККладр"
        ФайлXML,           // mode "12", other keys
        Папка,             // mode "5"
        Рисунок,           // a ready-made picture of a drawing section ("КР" + section key ...)
        Шаблон,            // the template file of a section
        АдресСтарый,       // "ОУАдрес" without a link: the address dialog with an old record
        Редактирование,    // the edit command with the value field and its companion
        Запись,            // the record editor with видЗаписи (no companion)
        Шрифт,
        Цвет,
    };
    Вид вид = Вид::Ничего;
    int поле = -1;        // ТекущееПоле (the value field), or the address field
    int строка = -1;      // ТекущаяСтрока (its companion), or the address text field
    int видЗаписи = -1;   // ВидСоставнойЗаписи for the record editor

    bool operator==(const ДействиеОбзора&) const = default;
};

// `p` the element of the button, `text` the field's text, `instance` the selected tab's
// instance (the digits of its caption, 1 when none).
ДействиеОбзора РешитьОбзорПоля(PlanDescriptions& descriptions, int p, const QString& text, int generation,
                               int instance);

// The template choice: the filter the dialog opens on (1 Word, 2 Excel, 3 Writer, 4 all):
// by the extension of the field's text (dot, xlt, ott in any case), else the stored index
// (User\iTmpExt), which is 1 when it is no number from 1 to 4.
int ФильтрШаблона(const QString& text, const QString& stored);
inline const QString ФильтрыШаблонов = QStringLiteral(
    "Шаблоны документов MS Word (*.dot)|*.dot|Шаблоны таблиц MS Excel (*.xlt)|*.xlt|"
    "Шаблоны документов Writer (*.ott)|*.ott|Все файлы (*.*)|*.*");
// Whether a chosen template has one of the template extensions (dot, ott, xlt).
bool РасширениеШаблона(const QString& path);
// The value a chosen template gives the field: the bare name when the file lies in the
// templates folder itself (paths compared exactly), else the full path.
QString ЗначениеШаблона(const QString& path, const QString& templatesFolder);
inline const QString ВопросРасширенияШаблона = QStringLiteral(
    "Файл шаблона MS Word должен иметь расширение \"dot\", файл шаблона MS Excel должен иметь расширение "
    "\"xlt\", а файл шаблона Writer (LibreOffice) должен иметь расширение \"ott\". Вы уверены, что хотите "
    "выбрать этот файл?");
