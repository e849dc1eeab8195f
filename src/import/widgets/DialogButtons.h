#pragma once

class QDialog;
class QPushButton;
class QVBoxLayout;

// The button column of the import dialogs: "OK" (the default button), "Отмена" (rejects the
// dialog) and "Помощь" (opens the user manual of the generation in force), one under another
// and named as the forms name them. The caller connects OK.
struct КнопкиДиалогаИмпорта {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QVBoxLayout* layout = nullptr;
};
// `снизу`: the buttons sit at the bottom of the column rather than at its top.
КнопкиДиалогаИмпорта СоздатьКнопкиДиалогаИмпорта(QDialog* dialog, int версияXML, bool снизу = false);
