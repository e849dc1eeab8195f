#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the font dialog (frmFont) and the symbol dialog (frmSim) choose from.

// One entry of the symbol dialog: its name in the list and the text handed back (a tag of
// the program's symbol markup, or the character itself).
struct СимволСписка {
    QString имя;
    QString текст;
};

// The nine symbols in list order.
const QList<СимволСписка>& СимволыВставки();

// `ПоследнийСимвол`: the list index of the symbol chosen last while the program runs (0 at
// the start); not stored.
int ПоследнийСимвол();
void ЗапомнитьПоследнийСимвол(int индекс);

// The font a field starts the font dialog on when it is empty.
inline const QString ШрифтПоУмолчанию = QStringLiteral("Times New Roman");

// The font names as the dialog lists them: sorted alphabetically without regard to letter
// case, each once.
QStringList СписокШрифтов(QStringList имена);

// The entry the font dialog selects for `имяШрифта` (the default font when empty): the first
// that equals it without regard to letter case, else the first entry; -1 for an empty list.
int ВыбранныйШрифт(const QStringList& список, const QString& имяШрифта);
