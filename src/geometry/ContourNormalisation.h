#pragma once

#include "geometry/InsertOptions.h"
#include "geometry/PointSet.h"

// The first steps of the point pipeline every import runs: exchange of X and Y, contour starts
// from closing points, and the north-west start and clockwise direction of each contour.
// A contour range is first..last inclusive; a last index of -1 means up to the end of the
// array and comes back as the upper bound. Equal points compare their X and Y exactly.

// Exchanges X and Y of every point.
void ПоменятьXY(МассивТочек& points);

// Contour starts from the closing points of the list: a contour ends where a later point
// repeats its first point. Always at least one entry, the first being 0. Any array of records
// with X and Y serves.
template <class Points>
МассивНачал СовпадающиеТочки(const Points& points) {
    МассивНачал starts;
    const int n = static_cast<int>(points.size());
    const auto same = [&points](int a, int b) {
        return points[static_cast<size_t>(a)].X == points[static_cast<size_t>(b)].X &&
               points[static_cast<size_t>(a)].Y == points[static_cast<size_t>(b)].Y;
    };
    int i = 0;
    while (i < n) {
        int found = -1;
        for (int j = i + 1; j < n; ++j) {
            if (same(j, i)) {
                found = j;
                break;
            }
        }
        if (found < 0)
            break;
        starts.push_back(i);
        i = found + 1;
    }
    if (starts.empty())
        starts.push_back(0);
    return starts;
}

// Gives every contour its start point and direction as the options ask; contours whose first
// point has НеНормализовать are left alone. Returns КонтурОбработан, one entry per contour.
МассивОбработки НормализоватьКонтуры(МассивТочек& points, const МассивНачал& starts,
                                     const ПараметрыВставки& options);

// Index of the point in first..last where the contour starts: the one nearest the north-west
// corner of the box, then the one nearest the diagonal from that corner to the south-east,
// then the most easterly.
int ТочкаСевероЗапада(const МассивТочек& points, int first, int& last);

// Rotates the contour so that it begins at s; a closed contour stays closed at its new start.
void НачатьКонтурС(МассивТочек& points, int s, int first, int& last);

// Reverses the contour keeping its first point first (and last, when closed).
void РазвернутьКонтур(МассивТочек& points, int first, int& last);

// True when the contour runs clockwise on the map or cannot be judged.
bool КонтурПоЧасовой(const МассивТочек& points, int first, int& last);
