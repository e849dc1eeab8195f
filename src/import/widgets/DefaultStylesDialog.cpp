/*
 * Shows four style combos for the default styles of imported points. The constructor loads
 * m_choice from стилиТочекПоУмолчанию(), the combo handlers change m_choice, and the OK handler
 * alone passes the shared styles to m_choice.OK(). Choosing from a list repaints all four combos,
 * while typing only stores the text.
 */
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "import/widgets/DefaultStylesDialog.h"

#include "import/widgets/DialogButtons.h"
#include "import/widgets/StyleComboFrame.h"
#include "drawing/widgets/StyleCombos.h"
#include "geometry/InsertOptions.h"
#include "plan/CurrentDescriptions.h"

DefaultStylesDialog::DefaultStylesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmXMLDial");
    setWindowTitle(QStringLiteral("Импорт сведений"));
    setModal(true);
    m_choice.Загрузить(стилиТочекПоУмолчанию());

    auto* frame = new QGroupBox(QStringLiteral("Типы по умолчанию"), this);
    frame->setObjectName("Frame2");
    auto* frameLayout = new QVBoxLayout(frame);
    СобытияКомбоСтилей события;
    события.chosen = [this](int k, int index) {
        m_choice.ЩелчокКомбо(k, index, [this](const QString& current) { return ВыбратьЦветИзПалитры(this, current); });
        refresh();
    };
    события.typed = [this](int k, const QString& text) { m_choice.ТекстКомбо(k, text); };
    // With a first index of 0, the positions the combos report are already the indexes m_choice
    // expects, so no offset is added as in the copy dialog.
    m_combos = СоздатьКомбоСтилей(frame, frameLayout, 0, this, события);

    const КнопкиДиалогаИмпорта buttons = СоздатьКнопкиДиалогаИмпорта(this, currentDescriptions().ВерсияXML(), true);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Runs only after m_combos is filled, since refresh() uses all four pointers.
    refresh();

    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_choice.OK(стилиТочекПоУмолчанию());
        // Set nowhere else, so Cancel and the close button leave confirmed() false.
        m_confirmed = true;
        accept();
    });
}

void DefaultStylesDialog::refresh() {
    for (int k = 0; k < 4; ++k)
        ПоказатьКомбоСтиля(m_combos[static_cast<size_t>(k)], m_choice.Комбо(k));
}

bool DefaultStylesDialog::eventFilter(QObject* watched, QEvent* event) {
    // Moving to a combo is reported to m_choice, and the event then takes its normal way.
    if (ФокусКомбоСтиля(event))
        for (int k = 0; k < 4; ++k)
            if (watched == m_combos[static_cast<size_t>(k)])
                m_choice.ФокусКомбо(k);
    return QDialog::eventFilter(watched, event);
}

bool ОкноСтилейПоУмолчанию::Показать() {
    DefaultStylesDialog dialog(m_parent);
    dialog.exec();
    return dialog.confirmed();
}
