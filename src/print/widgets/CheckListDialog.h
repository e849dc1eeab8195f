#pragma once

#include <QDialog>
#include <QList>

#include "print/PrintSelection.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

// The paged check list that the print selection and join dialogs share: a frame of check
// boxes, two columns of fifteen shown at a time, "<" and ">" moving the view by one column,
// "+" and "--" ticking or unticking every item (shown or not), and OK, Отмена, Помощь. The
// geometry is given in twips, as the dialogs were drawn.
class CheckListDialog : public QDialog {
    Q_OBJECT

public:
    struct Размеры {
        int ширинаДиалога = 3960;   // the design size
        int высотаДиалога = 6840;
        int ширинаРамки = 3735;
        int ширинаПункта = 2295;
        int леваяВторой = 2880;     // left edge of the second column
        int рамкаУзкая = 3735;      // frame and dialog widths below fifteen items
        int диалогУзкий = 4050;
        int рамкаШирокая = 5310;    // from fifteen items on
        int диалогШирокий = 5640;
        int ширинаКнопки = 1160;
        int леваяОтмены = 1385;     // OK stands at 120
        int леваяПомощи = 2705;
    };

    CheckListDialog(const Размеры& размеры, const QString& заголовокРамки, QWidget* parent = nullptr);

    // Builds the check boxes and lays out the first column; the width follows the count.
    void ЗаполнитьСписок(const QList<ПунктОтметки>& пункты);
    // The items with their ticks as the user left them.
    QList<ПунктОтметки> пункты() const;

    QGroupBox* рамка() const { return m_frame; }
    QList<QCheckBox*> флажки() const { return m_boxes; }
    QPushButton* кнопка(const QString& objectName) const;
    // Whether OK confirmed the use's choice (exec() then gives Accepted); Отмена and the close
    // box leave it false.
    bool ДиалогПодтвержден() const { return m_confirmed; }
    // The width of the dialog in twips, as its layout was computed.
    int ширинаВТвипах() const { return m_widthTwips; }
    const ЛистаниеСписка& листание() const { return m_paging; }

protected:
    // OK: the use writes its result and says whether it is confirmed; the dialog then closes.
    virtual bool подтвердить() = 0;
    // Moves OK, Отмена, Помощь to a row at `top` twips (the dialog grows as needed).
    void РасположитьКнопки(int top);
    int высотаВТвипах() const { return m_heightTwips; }
    void УстановитьВысоту(int twips);

private:
    void показатьКолонку();

    Размеры m_размеры;
    QGroupBox* m_frame = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    QList<QCheckBox*> m_boxes;
    QList<ПунктОтметки> m_items;
    ЛистаниеСписка m_paging;
    int m_widthTwips = 0;
    int m_heightTwips = 0;
    bool m_confirmed = false;
};
