/*
 * Ties an image to ground coordinates through two picked points and draws the view in which they
 * are picked. ВыбратьТочку collects the points one by one and asks whether to finish; завершить
 * tests them and either starts again or lets ЗавершитьРегистрациюРастра compute the extents. The
 * count m_точек tells which control points are valid, both for these steps and for the crosses
 * НарисоватьРастр draws.
 */
#include <QImage>

#include <cmath>

#include "drawing/RasterRegistration.h"

#include "app/NumberReading.h"
#include "app/NumberText.h"
#include "drawing/DrawingCanvas.h"
#include "platform/Prompter.h"

const QString РегистрацияРастра::Приглашение = QStringLiteral("Выделите 2 точки на растре и укажите их координаты.");
const QString РегистрацияРастра::ВопросЗавершения = QStringLiteral(
    "Завершить регистрацию растра (\"Да\"), повторить регистрацию растра - ответьте \"Нет\", отменить вставку растра - "
    "\"Отмена\"?");
const QString РегистрацияРастра::НаОднойПрямой = QStringLiteral(
    "Регистрация растра не выполнена, т.к. эти две точки находятся на одной прямой. Выполните регистрацию растра "
    "заново.");
const QString РегистрацияРастра::БлизкоПоВертикали = QStringLiteral(
    "Регистрация растра не выполнена, т.к. эти две точки находятся слишком близко друг к другу по вертикали (менее 5% "
    "от высоты растра). Выполните регистрацию растра заново.");
const QString РегистрацияРастра::БлизкоПоГоризонтали = QStringLiteral(
    "Регистрация растра не выполнена, т.к. эти две точки находятся слишком близко друг к другу по горизонтали (менее "
    "5% от ширины растра). Выполните регистрацию растра заново.");

// The two rows must differ, and so must the two columns, or the scales divide by zero; завершить
// checks this first. Rows 100 and 300 with X 1000 and 1100 give 0.5 m per pixel, so МинX = 1000 -
// 0.5 * 100 = 950, and a height of 400 puts МаксX at 1150.
void ЗавершитьРегистрациюРастра(РастрРаздела& р) {
    const double sX = std::abs((р.ОпорныеX[1] - р.ОпорныеX[0]) / (р.ОпорныеСтроки[1] - р.ОпорныеСтроки[0]));
    const double sY = std::abs((р.ОпорныеY[1] - р.ОпорныеY[0]) / (р.ОпорныеСтолбцы[1] - р.ОпорныеСтолбцы[0]));
    р.МинX = р.ОпорныеX[0] - sX * р.ОпорныеСтроки[0];
    р.МинY = р.ОпорныеY[0] - sY * р.ОпорныеСтолбцы[0];
    р.МаксX = sX * р.ВысотаРастра + р.МинX;
    р.МаксY = sY * р.ШиринаРастра + р.МинY;
    р.Зарегистрирован = true;
}

double КоординатаИзОтвета(const QString& ответ) { return ЧислоГрафы(ответ).value_or(0); }

РегистрацияРастра::РегистрацияРастра(const РастрРаздела& растр) : m_растр(растр) {
    // The copy counts as unregistered until both points have passed the tests, even if the given
    // record was registered.
    m_растр.Зарегистрирован = false;
    if (!(m_растр.ВысотаРастра > 0))
        m_растр.ВысотаРастра = 1;
    if (!(m_растр.ШиринаРастра > 0))
        m_растр.ШиринаРастра = 1;
}

РегистрацияРастра::Итог РегистрацияРастра::ВыбратьТочку(double столбец, double строка) {
    // Two points are held while the question below is open and after the registration has ended. A
    // further press then changes nothing.
    if (m_точек >= 2)
        return Итог::Продолжить;
    const std::optional<QString> x = prompter().input(QStringLiteral("Введите координату X точки:"));
    if (!x)
        return Итог::Продолжить;
    const std::optional<QString> y = prompter().input(QStringLiteral("Введите координату Y точки:"));
    if (!y)
        return Итог::Продолжить;
    // Nothing is stored until both prompts are answered, so cancelling the second one leaves the
    // record untouched.
    const size_t k = static_cast<size_t>(m_точек);
    m_растр.ОпорныеСтолбцы[k] = столбец;
    m_растр.ОпорныеСтроки[k] = строка;
    m_растр.ОпорныеX[k] = КоординатаИзОтвета(*x);
    m_растр.ОпорныеY[k] = КоординатаИзОтвета(*y);
    // Counted before the callback, because the redraw shows as many crosses as the count says.
    ++m_точек;
    if (m_послеТочки)
        m_послеТочки();
    if (m_точек < 2)
        return Итог::Продолжить;
    switch (prompter().message(ВопросЗавершения, MessageButtons::YesNoCancel, MessageIcon::Question)) {
    case Answer::Yes:
        return завершить();
    case Answer::No:
        // Resetting the count is enough: the old values stay in the arrays but are overwritten by
        // the next points.
        m_точек = 0;
        return Итог::Продолжить;
    default:
        return Итог::Отменена;
    }
}

РегистрацияРастра::Итог РегистрацияРастра::завершить() {
    const auto& r = m_растр.ОпорныеСтроки;
    const auto& c = m_растр.ОпорныеСтолбцы;
    QString refusal;
    // The exact test goes first, so points on one row or column get their own message rather than
    // the one about closeness. With a height of 1000, rows 40 apart are refused and rows 50 apart
    // pass.
    if (r[0] == r[1] || c[0] == c[1])
        refusal = НаОднойПрямой;
    else if (std::abs(r[1] - r[0]) < 0.05 * m_растр.ВысотаРастра)
        refusal = БлизкоПоВертикали;
    else if (std::abs(c[1] - c[0]) < 0.05 * m_растр.ШиринаРастра)
        refusal = БлизкоПоГоризонтали;
    if (!refusal.isEmpty()) {
        prompter().message(refusal, MessageButtons::Ok, MessageIcon::Warning);
        m_точек = 0;
        return Итог::Продолжить;
    }
    ЗавершитьРегистрациюРастра(m_растр);
    return Итог::Зарегистрирован;
}

std::pair<double, double> НарисоватьРастр(DrawingCanvas& canvas, const QImage& изображение,
                                          const РегистрацияРастра& регистрация, double z, double v, double h) {
    // Stands in for a zero size, such as that of a null image, so the ratios below never divide by
    // zero.
    const auto one = [](double x) { return x > 0 ? x : 1.0; };
    const double H = one(изображение.height());
    const double W = one(изображение.width());
    const double PH = one(canvas.heightTwips());
    const double PW = one(canvas.widthTwips());
    double top = H, bottom = 0, right = W, left = 0;
    // The shorter direction is widened evenly until both have the same scale. An image 200 wide
    // and 100 high in a square picture gets d = 50, so the view runs from -50 to 150 vertically.
    if (PH / PW > H / W) {
        const double d = std::abs(H - PH * W / PW) / 2;
        top += d;
        bottom -= d;
    } else {
        const double d = std::abs(W - PW * H / PH) / 2;
        right += d;
        left -= d;
    }
    const double sW = one(std::abs(right - left) * 1.1);
    const double sH = one(std::abs(top - bottom) * 1.1);
    const double cx = (right + left) / 2;
    const double cy = (top + bottom) / 2;
    // Below a zoom of 1 the span stays that of the whole view instead of shrinking with it.
    const double spanX = z > 1 ? z * sW : sW;
    const double spanY = z > 1 ? z * sH : sH;
    canvas.clear();
    const double l = cx - z * sW / 2 + h * spanX;
    const double t = cy + z * sH / 2 - v * spanY;
    const double r = cx + z * sW / 2 + h * spanX;
    const double b = cy - z * sH / 2 - v * spanY;
    // The top value is the larger one, so rows grow upwards as the control points expect; the
    // image is therefore placed at H with a negative height.
    canvas.setScale(l, t, r, b);
    if (!изображение.isNull())
        canvas.paintPicture(изображение, 0, H, W, -H);
    // Image pixels per twip times 50, which keeps the crosses the same size on screen at any zoom.
    const double m = (r - l) / PW * 50;
    const РастрРаздела& р = регистрация.растр();
    for (int k = 0; k < регистрация.ЧислоОпорныхТочек(); ++k) {
        const double c = р.ОпорныеСтолбцы[static_cast<size_t>(k)];
        const double row = р.ОпорныеСтроки[static_cast<size_t>(k)];
        canvas.line({c - m, row}, {c + m, row}, 255);
        canvas.line({c, row - m}, {c, row + m}, 255);
    }
    return {spanX, spanY};
}
