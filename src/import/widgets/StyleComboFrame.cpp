/*
 * Holds what the import dialogs share about style combos: creating a set of four, showing a state
 * in one of them, and telling which focus events count as the user moving to a combo. The combos
 * hold no choice logic; they report a position and a value to the handlers of the dialog, which
 * later passes the resulting state back to be shown.
 */
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "import/widgets/StyleComboFrame.h"

#include "drawing/widgets/StyleCombos.h"
#include "import/CoordinateCopyChoice.h"

std::array<QComboBox*, 4> СоздатьКомбоСтилей(QWidget* frame, QVBoxLayout* layout, int first, QObject* focusFilter,
                                              const СобытияКомбоСтилей& события) {
    std::array<QComboBox*, 4> combos{};
    for (int position = 0; position < 4; ++position) {
        // A heading goes above each pair: positions 0 and 1 describe points, 2 and 3 lines.
        if (position == 0 || position == 2)
            layout->addWidget(new QLabel(position == 0 ? QStringLiteral("Точки:") : QStringLiteral("Линии:"), frame));
        auto* combo = new QComboBox(frame);
        combo->setObjectName(QStringLiteral("ICm1_%1").arg(first + position));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumWidth(160);
        if (position == 0)
            ЗаполнитьСимволыТочек(combo);
        else if (position == 2)
            ЗаполнитьТипыЛиний(combo);
        else
            ЗаполнитьЦвета(combo);
        if (focusFilter)
            combo->installEventFilter(focusFilter);
        // The handler is copied into the connection, so the caller's события may be a local
        // variable. It may also be empty, hence the test before the call.
        QObject::connect(combo, &QComboBox::activated, combo, [chosen = события.chosen, position](int index) {
            if (chosen)
                chosen(position, index);
        });
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                         [typed = события.typed, position](const QString& text) {
                             if (typed)
                                 typed(position, text);
                         });
        combos[static_cast<size_t>(position)] = combo;
        layout->addWidget(combo);
    }
    return combos;
}

void ПоказатьКомбоСтиля(QComboBox* combo, const КомбоСтиля& state) {
    const QSignalBlocker blocker(combo);
    // The order matters: setting the index replaces the edit text with the item's caption, so the
    // state's own text has to come last.
    combo->setCurrentIndex(state.Индекс);
    combo->setEditText(state.Текст);
    combo->setEnabled(state.Доступен);
}

bool ФокусКомбоСтиля(const QEvent* event) {
    if (event->type() != QEvent::FocusIn)
        return false;
    // The cast is valid only after the FocusIn check above.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}
