#pragma once

#include <QString>
#include <QStringList>

// The ready-made phrases the main window offers in pop-up menus for a few text fields:
// the purpose of the cadastral works (ЦелиРабот, of the generation switch), the permitted
// uses of generation 2 (35) and of every other generation (189), and the descriptions of a
// plot's location relative to a landmark (2). The lists are resource data
// (":/editor/phrases/"); the menus show phrase i as item i, and choosing it appends the
// phrase to the field the menu was opened for (ЭлементМеню).

const QStringList& ВидыИспользования02();
const QStringList& ВидыИспользования03();
const QStringList& ОписанияМестоположения();

// Which menu a field offers.
enum class МенюФраз {
    Нет,
    ЦелиРабот,            // КРНаименование1
    ВидыИспользования02,  // ОУВидИспользования102
    ВидыИспользования03,  // ОУВидИспользования103
    Местоположение,       // АдресУчастка1
    ФрагментыТекста,      // ЗИ1, the snippets of the conclusion (printing)
};

// The menu of a field by its key, for the plan's schema generation: "КРНаименование" the
// purposes; "ОУВидИспользования" and "АктСдачиПредоставл" the uses of generation 2 when
// the plan is of generation 2, else the later ones; "ИзвещениеАдрес" the location
// phrases; "ЗИ" the snippets; any other field none.
МенюФраз МенюДляПоля(const QString& fieldKey, int generation);

// The phrases of a menu (ЦелиРабот those of the current generation); none for Нет and the
// snippets, which the printing subsystem reads from its file.
QStringList ФразыМеню(МенюФраз menu);

// A phrase appended to a field's text: after a line break (CR LF) when the trimmed text
// is not empty, else right after the blanks it holds (alone in an empty field).
QString ДобавитьФразу(const QString& text, const QString& phrase);
