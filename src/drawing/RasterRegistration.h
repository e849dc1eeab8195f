#pragma once

#include <QString>

#include <functional>

#include "plan/SectionRasters.h"

class DrawingCanvas;
class QImage;

// The registration of a raster by two control points in the viewer's raster-insertion mode:
// the engineer clicks two spots of the image (columns from its left edge, rows from its bottom
// edge, in pixels) and types their ground coordinates; the record gets a scale and a shift
// per axis. The registration works on a copy of the record: the caller replaces the section's
// record only when the registration completes, so cancelling keeps the raster it had.

// `ЗавершитьРегистрациюРастра`: the extents from the two control points; sets Зарегистрирован.
void ЗавершитьРегистрациюРастра(РастрРаздела& растр);

// A coordinate typed at a prompt, read as a table cell reads it (ЧислоГрафы: digit groups set
// apart by blanks, "," or "." before the decimals); 0 when the whole text is no number.
double КоординатаИзОтвета(const QString& ответ);

class РегистрацияРастра {
public:
    // The record to register (its file, ВысотаРастра and ШиринаРастра set; 0 taken as 1).
    explicit РегистрацияРастра(const РастрРаздела& растр);

    enum class Итог {
        Продолжить,       // more points to pick, or picking starts again
        Зарегистрирован,  // растр() holds the registered record
        Отменена          // the viewer is to close; the section keeps its record
    };

    // A press and release without a move at (column, row) of the image. While fewer than two
    // points are held it asks X, then Y; a cancelled prompt drops the point (nothing counted).
    // After the second point it asks whether to finish: Yes tests the points (a refusal starts
    // picking again), No starts again, Cancel ends.
    Итог ВыбратьТочку(double столбец, double строка);

    // Called after a point is counted, before the question that follows the second one: the
    // viewer redraws, so the new cross shows while the question is open.
    void приВыбореТочки(std::function<void()> действие) { m_послеТочки = std::move(действие); }

    int ЧислоОпорныхТочек() const { return m_точек; }
    const РастрРаздела& растр() const { return m_растр; }

    static const QString Приглашение;  // shown in the status panel while picking
    static const QString ВопросЗавершения;
    static const QString НаОднойПрямой;
    static const QString БлизкоПоВертикали;
    static const QString БлизкоПоГоризонтали;

private:
    Итог завершить();

    РастрРаздела m_растр;
    int m_точек = 0;
    std::function<void()> m_послеТочки;
};

// The registration view (`НарисоватьРастр`): the image fitted into the picture with a tenth of
// margin, zoomed by `масштабВида` and panned by the scroll positions v and h (-1..1), the
// crosses of the picked points in red, 50 twips each way. Returns the pan spans (horizontal,
// vertical) that the viewer's panning reads.
std::pair<double, double> НарисоватьРастр(DrawingCanvas& canvas, const QImage& изображение,
                                          const РегистрацияРастра& регистрация, double масштабВида = 1,
                                          double v = 0, double h = 0);
