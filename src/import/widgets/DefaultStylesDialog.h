#pragma once

#include <QDialog>

#include <array>

#include "import/DefaultStylesChoice.h"
#include "import/DefaultStylesOpener.h"

class QComboBox;
class QPushButton;

// The window "Импорт сведений" (frmXMLDial): the default styles of imported points in the frame
// "Типы по умолчанию". It shows the state of ВыборСтилейПоУмолчанию.
class DefaultStylesDialog : public QDialog {
    Q_OBJECT
public:
    explicit DefaultStylesDialog(QWidget* parent = nullptr);

    bool confirmed() const { return m_confirmed; }
    QComboBox* styleBox(int k) const { return m_combos[static_cast<size_t>(k)]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    ВыборСтилейПоУмолчанию m_choice;
    bool m_confirmed = false;
    std::array<QComboBox*, 4> m_combos{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The dialog as the importers open it: modal over `parent`.
class ОкноСтилейПоУмолчанию final : public ДиалогСтилейПоУмолчанию {
public:
    explicit ОкноСтилейПоУмолчанию(QWidget* parent = nullptr) : m_parent(parent) {}
    bool Показать() override;

private:
    QWidget* m_parent;
};
