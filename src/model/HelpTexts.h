#pragma once

#include <QString>

#include <optional>

// Help texts of the current set (ТаблицаПодсказок) and the text of the hint panel.

// найтиПодсказку: the text of the first record of the current help set whose key equals
// the argument exactly, letter case included (the owner key is not looked at); "" when
// none matches or the set is empty.
QString найтиПодсказку(const QString& ключ);

// What the hint panel is asked to show (Подсказка) and what it knows of the window.
struct ЗапросПодсказки {
    // -3: the listing of the selected tab's section; -2: the column of the focused cell
    // editor; 0 or more: the element number of the focused field.
    int id = -3;
    // The toolbar button "keyPod" is pressed (the panel is shown).
    bool панельВключена = false;
    // The main window has finished loading (ОкноЗагружено).
    bool окноЗагружено = false;
    // Some control of the main window has the focus.
    bool естьФокус = false;
    // The key of the section on the selected tab (the tab's tag).
    QString ключРаздела;
    // A floating cell editor (CmU2, ICm1, txtEdit or CmT) has the focus: the grid is the
    // element FGIndex, its current column `столбец` (1 for the first data column).
    bool редакторЯчейки = false;
    int FGIndex = -1;
    int столбец = 0;
    // The text of the focused field's caption label; when empty, the caption of its
    // description record is used.
    QString надписьПоля;
};

// What the panel shows.
struct ТекстПанелиПодсказок {
    // The frame's new caption (the section's title); nothing leaves it as it was.
    std::optional<QString> заголовок;
    // The text, line breaks CR LF, no tab characters.
    QString текст;
};

// Подсказка: the panel's new caption and text, or nothing when the panel stays as it is
// (the panel is off, the window still loading, or nothing has the focus).
//
// The text is, by the request:
//  - the section listing (-3): four blanks and the section's own text, then for each text
//    of a field or column of the section an empty line, "# " and the field's caption (or
//    "Таблица: " and the table caption of a column text), and the text indented by four
//    blanks;
//  - a cell editor: "Таблица: ", the table's caption, " - ", the column's caption, and the
//    column's text indented by four blanks;
//  - a field: its caption and its text indented by four blanks;
// every further line of a text indented by four blanks as well. Nothing found gives
// "Подсказка не найдена." and the two contact lines.
//
// While the current help set is empty (the texts are not part of this build), the panel
// shows the caption of what has the focus instead: the field's caption, the table and
// column captions, or the section's title.
std::optional<ТекстПанелиПодсказок> Подсказка(const ЗапросПодсказки& запрос);

// The text shown when no hint is found: "Подсказка не найдена.", an empty line and the
// lines of the technical support and of the sales contacts.
QString ТекстПодсказкаНеНайдена();
