#pragma once

#include <QList>
#include <QString>

// The state of an editable combo box as the autocomplete routines see it: the text, the
// items with their codes (item data), the chosen position and the text selection. Widgets
// mirror it both ways; the routines run on it alone, so they are tested without a window.
struct СостояниеКомбо {
    struct Пункт {
        QString текст;
        qint32 код = 0;
    };
    QString текст;
    QList<Пункт> пункты;
    int выбранный = -1;  // ListIndex; -1 when no item is chosen
    int началоВыделения = 0;
    int длинаВыделения = 0;

    int число() const { return static_cast<int>(пункты.size()); }
    // The code of the chosen item; 0 when none is chosen.
    qint32 кодВыбранного() const;
    // Chooses an item (its text becomes the text, nothing selected) or none (-1, the text
    // stays). Choosing counts as a pick: the caller runs its pick handling.
    void выбрать(int позиция);
    void очистить();
    void добавить(const QString& текст, qint32 код);
    // The first item with exactly this text; -1 when none.
    int позицияТекста(const QString& текст) const;
    // The first item with this code; -1 when none.
    int позицияКода(qint32 код) const;
    QString выделенныйТекст() const { return текст.mid(началоВыделения, длинаВыделения); }
};

// АвтоподборКомбо: completes the text from the first item that begins with it (letter case
// first counting, then ignored); the typed part stays, the completed rest is selected.
// True when an item was chosen (a pick).
bool АвтоподборКомбо(СостояниеКомбо& комбо);
// ВозвратКомбо: before a Backspace, widens the selection one character to the left. A
// selection that is the whole text, or that already starts at the first character, stays.
void ВозвратКомбо(СостояниеКомбо& комбо);
// ПодтвердитьКомбо: chooses the item whose text equals the text exactly (a pick: true);
// with none equal and a key code other than 8 the text is emptied.
bool ПодтвердитьКомбо(СостояниеКомбо& комбо, int кодКлавиши);
