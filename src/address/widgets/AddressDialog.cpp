/*
 * Shows and edits one address in a modal dialog, with level boxes backed by the classifier. The
 * constructor creates the widgets; load then opens the classifier, lays the dialog out and fills
 * it, so it must run before the user sees the dialog. m_fields is the state shared with m_levels:
 * a handler usually pulls the widgets into it, lets m_levels or a helper change it, and shows it
 * again. Focus, Enter, Escape and Backspace pass through eventFilter. confirm turns the fields
 * into m_result and closes the dialog.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "address/widgets/AddressDialog.h"

#include "address/AddressXmlReader.h"
#include "address/KladrLocation.h"
#include "address/widgets/KladrOpening.h"
#include "app/ShellServices.h"
#include "app/widgets/ComboEdit.h"
#include "model/XmlVersion.h"
#include "plan/PlanDocument.h"

namespace {

// The fixed kind words of the house, building, structure and apartment.
const QStringList фиксированные[4] = {
    {"_ д", "_ ГСК", "_ казарма", "_ уч", "_ вл", "_ бокс", "_ в/ч", "_ сооружение"},
    {"_ корп", "_ д", "_ уч", "_ вл", "_ гараж", "_ бокс", "_ строение", "_ сооружение"},
    {"_ строен", "_ корп", "_ блок", "_ литера"},
    {"_ кв", "_ бокс", "_ к", "_ пом"},
};

struct Место {
    int left, top, width, height;
};

// Designed places (twips) of the level boxes.
constexpr Место местаУровней[] = {{1680, 600, 3255, 315},  {1680, 960, 3255, 315},  {1680, 1320, 3255, 315},
                                  {1680, 1680, 3255, 315}, {1680, 2040, 3255, 315}, {1680, 2400, 3255, 315},
                                  {1680, 2760, 3255, 315}, {1680, 3120, 1095, 315}, {3840, 3120, 1095, 315},
                                  {1680, 3480, 1095, 315}, {3840, 3480, 1095, 315}};
// In these modes load passes the value through ЗагрузитьАдресXML, and Enter in the KLADR box goes
// on to the OKTMO box. In mode 0 the value is used as the record directly.
bool режимXML(int режим) { return режим >= 1 && режим <= 4; }

// The fields hold line breaks as CR LF, the text boxes as LF alone. The two functions must stay
// inverse, because showFields compares converted texts to decide whether a box has changed.
QString изМодели(QString текст) { return текст.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
QString вМодель(QString текст) { return текст.replace(u'\n', QStringLiteral("\r\n")); }

}  // namespace

AddressDialog::AddressDialog(const AddressRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_request(request), m_generation(request.generation > 0 ? request.generation : ВерсияXML()) {
    // A mode outside 0 to 4 is handled as mode 0, so the later tests need to know just these five.
    if (m_request.mode < 0 || m_request.mode > 4) m_request.mode = 0;
    setModal(true);
    m_levels = std::make_unique<УровниАдреса>(m_fields, &m_classifier);
    // The scale is taken from a font 13 pixels high and never falls below 1: a height of 26 gives
    // 2.0, a height of 10 gives 1.0.
    m_scale = std::max(1.0, fontMetrics().height() / 13.0);
    build();
}

AddressDialog::~AddressDialog() = default;

// Creates the widgets and their connections without places. applyLayout sets the geometry and most
// of the visibility later, when load knows which layout applies.
void AddressDialog::build() {
    m_frame = new QFrame(this);
    for (int i = 0; i < РазметкаАдреса::ЧислоПодписей; ++i) {
        m_labels[i] = new QLabel(m_frame);
        m_labels[i]->setWordWrap(i == ПодписиАдреса::Примечание || i == ПодписиАдреса::Иное);
    }
    m_index = new QLineEdit(m_frame);
    m_index->setMaxLength(6);
    m_chkRF = new QCheckBox(QStringLiteral("Российская Федерация"), m_frame);
    m_chkRF->setChecked(true);
    m_chkRF->hide();
    for (int level = 0; level < ПоляАдреса::ЧислоУровней; ++level) {
        QComboBox* box = new QComboBox(m_frame);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // Qt's own completer is off because levelEdited and showCompletion put the completed text
        // into the box themselves.
        box->setCompleter(nullptr);
        box->setMaxVisibleItems(20);
        СписокПоШиринеПунктов(box);
        // Levels 7 to 10 get their fixed kind words here, level 7 from the first list. The items
        // of levels 0 to 6 come from m_levels through showList.
        if (level >= 7) box->addItems(фиксированные[level - 7]);
        // Adding items to an empty combo box selects the first one; -1 leaves the box without a
        // choice.
        box->setCurrentIndex(-1);
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        // textEdited is emitted for the user's typing but not for setText, so texts written by
        // showFields start no completion.
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, level](const QString& text) { levelEdited(level, text); });
        connect(box, &QComboBox::activated, this, [this, level](int index) { levelPicked(level, index); });
        m_com[level] = box;
    }
    m_other = new QPlainTextEdit(m_frame);
    m_note = new QPlainTextEdit(m_frame);
    for (QPlainTextEdit* box : {m_other, m_note}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setTabChangesFocus(true);
        box->installEventFilter(this);
    }
    limitLength(m_other, 2500);
    limitLength(m_note, 4000);
    m_okatoBox = new QLineEdit(m_frame);
    m_okatoBox->setMaxLength(11);
    m_kladrBox = new QLineEdit(m_frame);
    m_kladrBox->setMaxLength(20);
    m_oktmoBox = new QLineEdit(m_frame);
    m_oktmoBox->setMaxLength(11);
    m_oktmoBox->hide();
    m_oktmoBox->setEnabled(false);
    for (QLineEdit* box : {m_index, m_okatoBox, m_kladrBox, m_oktmoBox}) box->installEventFilter(this);
    m_houseHint = new QLabel(m_frame);
    m_houseHint->setWordWrap(true);
    m_houseHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_houseHint->hide();

    m_clear = new QPushButton(QStringLiteral("Очистить"), this);
    m_help = new QPushButton(QStringLiteral("Помощь"), this);
    m_pasteOther = new QPushButton(QStringLiteral("Заполнить \"Иное\""), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    for (QPushButton* button : {m_clear, m_help, m_pasteOther, m_ok, m_cancel}) {
        // An auto-default button in a dialog would be pressed by Enter, which here moves from box
        // to box instead.
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    connect(m_clear, &QPushButton::clicked, this, &AddressDialog::clearTexts);
    connect(m_help, &QPushButton::clicked, this, [this] { ОткрытьРуководство(m_generation, QStringLiteral("Address")); });
    connect(m_pasteOther, &QPushButton::clicked, this, &AddressDialog::pasteOther);
    connect(m_ok, &QPushButton::clicked, this, &AddressDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowTitle(QStringLiteral("Адрес"));
}

// QPlainTextEdit has no length limit of its own, so the text is cut back after each change that
// exceeds the maximum. The signal blocker keeps setPlainText from calling the handler again, and
// the cursor is moved to the end because setPlainText puts it at the start.
void AddressDialog::limitLength(QPlainTextEdit* box, int maximum) {
    connect(box, &QPlainTextEdit::textChanged, box, [box, maximum] {
        const QString text = box->toPlainText();
        if (text.size() <= maximum) return;
        QSignalBlocker block(box);
        box->setPlainText(text.left(maximum));
        box->moveCursor(QTextCursor::End);
    });
}

// Computes the whole geometry from the designed places and the font. The level boxes come first,
// since the captions take their positions from them, and the right column follows from the width
// the left one needs.
void AddressDialog::applyLayout(const РазметкаАдреса& layout) {
    using namespace ПодписиАдреса;
    // There are 15 twips to a pixel at scale 1, and the result is rounded: px(315) is 21 at scale
    // 1 and 32 at scale 1.5.
    const auto px = [this](int twips) { return int(twips / 15.0 * m_scale + 0.5); };
    const int shift = px(layout.сдвигЛевойКолонки);
    setWindowTitle(layout.заголовок);
    for (int i = 0; i < РазметкаАдреса::ЧислоПодписей; ++i) {
        m_labels[i]->setText(layout.подписи[i]);
        m_labels[i]->setVisible(layout.подписьВидна[i]);
    }
    // The columns keep their designed places unless a caption needs more room in this font.
    const QFontMetrics metrics = fontMetrics();
    // A caption on one line needs its full width. Those of Иное and Примечание wrap between words,
    // so the longest word is enough for them.
    const auto widthOf = [&](int i, bool longestWord) {
        if (!longestWord) return metrics.horizontalAdvance(layout.подписи[i]);
        int widest = 0;
        for (const QString& word : layout.подписи[i].split(u' '))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        return widest;
    };
    int leftNeed = 0;
    for (int i : {Индекс, Регион, Район, Город, ГородскойРайон, Сельсовет, НаселенныйПункт, Улица, Дом, Строение})
        leftNeed = std::max(leftNeed, widthOf(i, false));
    // The shift of the boxes for long captions. At scale 1 the boxes start at 112 with a margin of
    // 12, so a widest caption of 120 pixels gives 20, and one of 100 or less gives 0.
    const int dx = std::max(0, leftNeed + px(180) - px(1680));
    const int columnEnd = px(4935) + dx;
    int rightNeed = 0;
    for (int i : {ОКАТО, КЛАДР, ОКТМО}) rightNeed = std::max(rightNeed, widthOf(i, false));
    for (int i : {Иное, Примечание}) rightNeed = std::max(rightNeed, widthOf(i, true));
    // The right boxes keep their designed distance from the left column unless their captions,
    // with a gap on both sides, need more room.
    const int rightLeft = std::max(px(6840) + dx, columnEnd + px(100) + rightNeed + px(60));
    const int rightWidth = px(4095);
    const auto at = [](QWidget* widget, int x, int y, int w, int h) { widget->setGeometry(x, y, w, h); };
    const int lineHeight = std::max(px(285), metrics.height() + 8);
    const int comboHeight = std::max(px(315), metrics.height() + 10);

    // Left column.
    at(m_index, px(1680) + dx, px(240) + shift, px(3255), lineHeight);
    // The check box stays at the top place without the shift, while the index and the level boxes
    // move down by it.
    at(m_chkRF, px(1680) + dx, px(240), px(3255), lineHeight);
    m_chkRF->setVisible(layout.chkRFВиден);
    for (int level = 0; level < ПоляАдреса::ЧислоУровней; ++level) {
        const Место& m = местаУровней[level];
        at(m_com[level], px(m.left) + dx, px(m.top) + shift, px(m.width), comboHeight);
    }
    const auto leftCaption = [&](int i, QWidget* box) {
        m_labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The caption ends px(60) before its box, so the box must already have its final place.
        at(m_labels[i], px(60), box->y(), box->x() - px(120), box->height());
    };
    leftCaption(Индекс, m_index);
    // Levels 8 and 10 are missing because they stand second in their rows; their captions are
    // placed in the next loop.
    for (const auto& [i, level] : {std::pair{Регион, 0}, {Район, 1}, {Город, 2}, {ГородскойРайон, 3}, {Сельсовет, 4},
                                   {НаселенныйПункт, 5}, {Улица, 6}, {Дом, 7}, {Строение, 9}})
        leftCaption(i, m_com[level]);
    // Captions between the two short boxes of a row.
    for (const auto& [i, level] : {std::pair{Корпус, 8}, {Квартира, 10}}) {
        const int from = m_com[level - 1]->geometry().right() + px(60);
        m_labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        at(m_labels[i], from, m_com[level]->y(), m_com[level]->x() - px(60) - from, comboHeight);
    }

    // Right column.
    at(m_other, rightLeft, px(240), rightWidth, px(765));
    at(m_note, rightLeft, px(1080), rightWidth, px(765));
    m_note->setVisible(layout.noteВиден);
    m_note->setEnabled(layout.noteВиден);
    at(m_okatoBox, rightLeft, px(layout.верхTxt1), rightWidth, lineHeight);
    at(m_kladrBox, rightLeft, px(layout.верхTxt2), rightWidth, lineHeight);
    at(m_oktmoBox, rightLeft, px(layout.верхtxt3), rightWidth, lineHeight);
    m_oktmoBox->setVisible(layout.txt3Виден);
    m_oktmoBox->setEnabled(layout.txt3Виден);
    const int captionLeft = columnEnd + px(100);
    for (const auto& [i, box] : {std::pair<int, QWidget*>{Иное, m_other}, {Примечание, m_note}, {ОКАТО, m_okatoBox},
                                 {КЛАДР, m_kladrBox}, {ОКТМО, m_oktmoBox}}) {
        const bool tall = i == Иное || i == Примечание;
        m_labels[i]->setAlignment(Qt::AlignRight | (tall ? Qt::AlignTop : Qt::AlignVCenter));
        at(m_labels[i], captionLeft, box->y(), rightLeft - px(60) - captionLeft, box->height());
    }
    // The hint starts below the OKTMO box or at the designed height, whichever is lower down, and
    // reaches to the bottom of the frame. A longer text is made to fit by growForHint.
    const int hintTop = std::max(px(3120), m_oktmoBox->geometry().bottom() + px(60));
    at(m_houseHint, captionLeft, hintTop, rightLeft + rightWidth - captionLeft, px(3855) + shift - hintTop);
    const int windowWidth = rightLeft + rightWidth + px(150);
    at(m_frame, px(10), 0, windowWidth - px(20), px(3855) + shift);

    const int buttons = px(3960) + shift;
    const int buttonHeight = std::max(px(315), metrics.height() + 12);
    at(m_clear, px(100), buttons, px(1335), buttonHeight);
    at(m_help, px(1540), buttons, px(1335), buttonHeight);
    at(m_pasteOther, captionLeft, buttons, std::max(px(1890), metrics.horizontalAdvance(m_pasteOther->text()) + px(300)),
       buttonHeight);
    at(m_cancel, windowWidth - px(100) - px(1335), buttons, px(1335), buttonHeight);
    at(m_ok, m_cancel->x() - px(105) - px(1335), buttons, px(1335), buttonHeight);
    // The size is fixed, so code that needs more height later must set it again, as growForHint
    // does.
    setFixedSize(windowWidth, buttons + buttonHeight + px(120));
}

// Opens the classifier first, because the layout depends on whether that succeeded. Then the
// record fills m_fields, its code sets the levels, and the lists and boxes are shown last.
void AddressDialog::load() {
    const QString path = ПутьКБазеКладр(m_request.kladrPath);
    QString reason;
    // After a failed opening the classifier is closed, so the rest of the dialog works without
    // one; the reason is kept for the notice.
    if (!ОткрытьКлассификаторАдреса(m_classifier, path, parentWidget(), &reason)) m_classifier.close();
    m_levels->Открыть();
    const РазметкаАдреса layout = РазметкаДиалогаАдреса(m_request.mode, m_generation, m_request.opener,
                                                        m_levels->КладрОткрыт(), QFileInfo(path).isFile());
    applyLayout(layout);
    m_fields.chkRFShown = layout.chkRFВиден;
    if (!m_levels->КладрОткрыт()) {
        // Where the classifier was looked for, and where its path goes.
        const bool missing = !QFileInfo(path).isFile();
        // Once set, the notice takes the place of the level hints for the life of the dialog,
        // since showHint tests it first.
        m_notice = (missing ? QStringLiteral("Адресный классификатор не найден. Места поиска: %1.")
                                  .arg(МестаБазыКладр(m_request.kladrPath).join(QStringLiteral("; ")))
                            : QStringLiteral("Адресный классификатор не открыт. %1").arg(reason)) +
                   QStringLiteral(" Путь к файлу классификатора указывается в поле «Путь к адресному классификатору "
                                  "(КЛАДР)» на вкладке \"Содержание\".");
        showHint();
        // The growth is measured from the text just shown and from the geometry set by
        // applyLayout, so both must come before it.
        growForHint();
    }
    QString record = m_request.value;
    m_fields.chkRF = true;
    if (режимXML(m_request.mode)) {
        bool russia = true;
        // The XML is turned into the same kind of record that mode 0 receives, so the steps below
        // serve all modes.
        record = ЗагрузитьАдресXML(m_request.value, m_request.mode, &russia);
        m_fields.chkRF = russia;
    }
    ЗаполнитьПоляИзЗаписи(m_fields, record, m_request.mode);
    const QString item0 = record.section(u'\'', 0, 0);
    // The part of the record before the first apostrophe is taken as the code. When it is blank,
    // no codes are set from it.
    if (!record.trimmed().isEmpty() && !item0.trimmed().isEmpty()) m_levels->КодыИзКода(item0);
    // The fields must be filled by now, because showList writes m_fields.Com back into a box after
    // changing its items.
    for (int level = 0; level < 7; ++level) showList(level);
    showFields();
}

// Reads the widgets first, so the returned copy includes what was typed since the last pull.
ПоляАдреса AddressDialog::fields() {
    pullFields();
    return m_fields;
}

// Overwrites the fields from the widgets. A change made in m_fields but not yet shown is lost
// here, so callers pull first, then change, then call showFields.
void AddressDialog::pullFields() {
    m_fields.Index1 = m_index->text();
    for (int level = 0; level < ПоляАдреса::ЧислоУровней; ++level) m_fields.Com[level] = m_com[level]->currentText();
    m_fields.Other = вМодель(m_other->toPlainText());
    m_fields.Note = вМодель(m_note->toPlainText());
    m_fields.Txt1 = m_okatoBox->text();
    m_fields.Txt2 = m_kladrBox->text();
    m_fields.txt3 = m_oktmoBox->text();
    m_fields.chkRF = m_chkRF->isChecked();
}

// Writes a text box only when its text differs, so the cursor and selection stay where they are in
// boxes that did not change.
void AddressDialog::showFields() {
    const auto setLine = [](QLineEdit* box, const QString& text) {
        if (box->text() != text) box->setText(text);
    };
    setLine(m_index, m_fields.Index1);
    for (int level = 0; level < ПоляАдреса::ЧислоУровней; ++level) {
        QSignalBlocker block(m_com[level]);
        if (m_com[level]->currentText() != m_fields.Com[level]) m_com[level]->setEditText(m_fields.Com[level]);
    }
    if (вМодель(m_other->toPlainText()) != m_fields.Other) m_other->setPlainText(изМодели(m_fields.Other));
    if (вМодель(m_note->toPlainText()) != m_fields.Note) m_note->setPlainText(изМодели(m_fields.Note));
    setLine(m_okatoBox, m_fields.Txt1);
    setLine(m_kladrBox, m_fields.Txt2);
    setLine(m_oktmoBox, m_fields.txt3);
    m_chkRF->setChecked(m_fields.chkRF);
    showHint();
}

// Makes room for a hint taller than its label. If the label has 49 pixels and the text needs 80,
// the frame and window grow by 31 and the buttons move down by 31. It never shrinks the dialog.
void AddressDialog::growForHint() {
    const int needed = m_houseHint->heightForWidth(m_houseHint->width());
    const int extra = needed - m_houseHint->height();
    if (extra <= 0) return;
    m_houseHint->resize(m_houseHint->width(), needed);
    m_frame->resize(m_frame->width(), m_frame->height() + extra);
    for (QPushButton* button : {m_clear, m_help, m_pasteOther, m_ok, m_cancel}) button->move(button->x(), button->y() + extra);
    setFixedSize(width(), height() + extra);
}

void AddressDialog::showHint() {
    if (!m_notice.isEmpty()) {
        m_houseHint->setText(m_notice);
        m_houseHint->show();
        return;
    }
    m_houseHint->setText(m_levels->label2Текст());
    m_houseHint->setVisible(m_levels->label2Виден());
}

void AddressDialog::showList(int level) {
    // The boxes from level 7 on keep the fixed items that build gave them.
    if (level < 0 || level >= 7) return;
    const УровниАдреса::Список& list = m_levels->список(level);
    // A list with the same tag and the same number of items is taken as already shown. One with an
    // empty tag is filled in again at each call.
    if (m_shownTags[level] == list.tag && m_shownCounts[level] == list.элементы.size() && !list.tag.isEmpty()) return;
    m_shownTags[level] = list.tag;
    m_shownCounts[level] = int(list.элементы.size());
    QComboBox* box = m_com[level];
    QSignalBlocker block(box);
    box->clear();
    box->addItems(list.элементы);
    box->setCurrentIndex(-1);
    // Clearing and refilling the box disturbs its edit text, so the text is restored from the
    // fields, with the box's signals blocked meanwhile.
    box->setEditText(m_fields.Com[level]);
}

void AddressDialog::showCompletion(int level, const УровниАдреса::Дополнение& completion) {
    if (!completion.есть) return;
    QLineEdit* edit = m_com[level]->lineEdit();
    QSignalBlocker block(edit);
    edit->setText(m_fields.Com[level]);
    // Selects the completed rest backwards from the end, so the next typed character replaces it.
    // For "Москва" completed after 3 characters this is setSelection(6, -3): "ква" is selected and
    // the cursor stands after "Мос".
    edit->setSelection(int(m_fields.Com[level].size()), completion.выделитьС - int(m_fields.Com[level].size()));
}

void AddressDialog::levelEdited(int level, const QString& text) {
    m_fields.Com[level] = text;
    // The flag is read and cleared in one step. Without this exit, the rest just deleted with
    // Backspace would be completed again at once.
    if (std::exchange(m_backspace, false)) return;
    showCompletion(level, m_levels->Autozap(level));
}

void AddressDialog::levelPicked(int level, int index) {
    pullFields();
    // Set after the pull, which would otherwise overwrite the chosen item with the box's current
    // text. The choice can affect other fields too, so all of them are shown afterwards.
    m_fields.Com[level] = m_com[level]->itemText(index);
    m_levels->Выбрать(level, index);
    showFields();
}

// The level that Enter moves to; -1 stands for the OKATO box and -2 for Иное. In mode 2 level 4
// leads to 5, and 5 or above to the OKATO box. In the other modes level 9 leads to 10, and 10 to
// Иное.
int AddressDialog::nextLevel(int level) const {
    if (m_request.mode == 2) return level <= 4 ? level + 1 : -1;
    return level <= 9 ? level + 1 : -2;
}

bool AddressDialog::levelKey(int level, QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const int next = nextLevel(level);
        if (next >= 0) m_com[next]->setFocus(Qt::TabFocusReason);
        else if (next == -1) m_okatoBox->setFocus(Qt::TabFocusReason);
        else m_other->setFocus(Qt::TabFocusReason);
        return true;
    }
    case Qt::Key_Backspace: {
        // Over a completion: the completed rest goes with the last typed character.
        QLineEdit* edit = m_com[level]->lineEdit();
        const QString text = edit->text();
        const int selected = int(edit->selectedText().size());
        // With "ква" selected in "Москва" the selection is widened by one to "сква", so the edit's
        // own deletion leaves "Мо". A selection of the whole text is left as it is and deleted
        // normally.
        if (selected > 0 && selected < text.size()) edit->setSelection(int(text.size()), -(selected + 1));
        m_backspace = true;
        // The key is not consumed: the edit still has to delete the selection, and its textEdited
        // signal then brings levelEdited to the flag.
        return false;
    }
    default:
        return false;
    }
}

// Sorts the events of the watched widgets: level boxes go to levelKey and the focus steps, the
// others get select-on-entry and the Enter order. Returning true consumes the event; false lets
// the widget handle it as usual.
bool AddressDialog::eventFilter(QObject* watched, QEvent* event) {
    int level = -1;
    for (int i = 0; i < ПоляАдреса::ЧислоУровней; ++i)
        if (watched == m_com[i] || watched == m_com[i]->lineEdit()) level = i;
    if (level >= 0) {
        if (event->type() == QEvent::KeyPress) return levelKey(level, static_cast<QKeyEvent*>(event));
        // Just the combo box's own focus events count, not those of its inner edit, so one entry
        // is not handled twice. A focus change caused by a popup, such as the drop-down list, is
        // neither entering nor leaving the level.
        if (event->type() == QEvent::FocusIn && watched == m_com[level]) {
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                pullFields();
                const УровниАдреса::Дополнение completion = m_levels->ПриФокусе(level);
                showList(level);
                showFields();
                // The completion comes last, because setting the box's text in showList or
                // showFields would drop its selection.
                showCompletion(level, completion);
            }
        } else if (event->type() == QEvent::FocusOut && watched == m_com[level]) {
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                pullFields();
                // Leaving a level validates it, and the fields are shown again because validation
                // may change them.
                m_levels->Проверить(level);
                showFields();
            }
        }
        return false;
    }
    // The selection waits on a zero timer until the current event is finished, so that the
    // widget's own focus handling does not undo it.
    if (event->type() == QEvent::FocusIn) {
        // A box entered selects its text (the postal index even when empty).
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && (line == m_index || !line->text().isEmpty()))
            QTimer::singleShot(0, line, &QLineEdit::selectAll);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(watched); text && !text->toPlainText().isEmpty())
            QTimer::singleShot(0, text, &QPlainTextEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        if (watched == m_other) return true;  // Escape in "Иное" does nothing
        reject();
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    QWidget* next = nullptr;
    if (watched == m_index) next = m_com[0];
    else if (watched == m_okatoBox) next = m_kladrBox;
    else if (watched == m_kladrBox) next = режимXML(m_request.mode) ? static_cast<QWidget*>(m_oktmoBox) : m_ok;
    else if (watched == m_oktmoBox) next = m_ok;
    // The two multi-line boxes have no next widget, so Enter goes through to them and starts a new
    // line.
    if (!next) return false;
    next->setFocus(Qt::TabFocusReason);
    return true;
}

void AddressDialog::confirm() {
    pullFields();
    // The level being edited is validated first, as leaving it would.
    for (int level = 0; level < ПоляАдреса::ЧислоУровней; ++level)
        if (m_com[level]->hasFocus() || m_com[level]->lineEdit()->hasFocus()) {
            m_levels->Проверить(level);
            showFields();
        }
    // Reads back what validation put into the boxes, so the result is built from the texts the
    // user sees.
    pullFields();
    std::optional<AddressResult> result =
        ПодтвердитьАдрес(m_fields, m_request.mode, m_request.opener, m_generation);
    if (!result) return;  // a question was answered No: the dialog stays open
    // A mode 0 dialog opened by the browse button writes to the plan directly: the XML goes into
    // the field and the readable text into its companion. Otherwise the outcome is left in
    // m_result alone. The plan is written before result is moved from.
    if (m_request.mode == 0 && m_request.opener == ОткрывательАдреса::КнопкаОбзора && m_request.plan) {
        m_request.plan->setValue(m_request.field, result->АдресXMLРезультат);
        m_request.plan->setValue(m_request.companion, result->shownText());
    }
    m_result = std::move(result);
    accept();
}

// Empties the text fields but leaves the chkRF mark as it was. The request and the plan are not
// touched here.
void AddressDialog::clearTexts() {
    pullFields();
    m_fields.Index1.clear();
    m_fields.Other.clear();
    m_fields.Note.clear();
    m_fields.Txt1.clear();
    m_fields.Txt2.clear();
    m_fields.txt3.clear();
    for (QString& level : m_fields.Com) level.clear();
    showFields();
}

void AddressDialog::pasteOther() {
    pullFields();
    // When ЗаполнитьИное returns false, the boxes are left as they are.
    if (!ЗаполнитьИное(m_fields, m_request.mode, m_request.typeFirst)) return;
    // The level hint is hidden before showFields, which ends in showHint and reads the hint's
    // visibility there.
    m_levels->СкрытьLabel2();
    showFields();
}
