#pragma once

#include <QString>

#include <optional>

class QPushButton;
class QWidget;

// The two choice dialogs of printing, shown modally; each answers by exec() whether it was confirmed.

// frmFont on `имяШрифта`: the chosen font; nothing when cancelled.
std::optional<QString> ПоказатьВыборШрифта(const QString& имяШрифта, QWidget* parent);
// frmSim: the text of the chosen symbol (ВыбранныйСимвол); nothing when cancelled.
std::optional<QString> ПоказатьВставкуСимвола(QWidget* parent);

// The geometry of the two dialogs is given in twips, as their layout was drawn.
int ИзТвипов(int twips);
// A button of the two dialogs, placed in twips (1215 x 375 twips, as all of theirs).
QPushButton* КнопкаДиалогаПечати(QWidget* parent, const QString& text, const char* name, int left, int top);
// Centres a fixed dialog on the screen it is shown on.
void ПоЦентруЭкрана(QWidget* dialog);
