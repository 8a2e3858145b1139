// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRgb>
#include <algorithm>
#include <cmath>

// Colour arithmetic for the per-pixel passes, where QPainter would be too slow or too blunt.

inline double Clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

inline double SmoothStep(double edge0, double edge1, double x)
{
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

inline int ToChannel(double value)
{
    return int(std::lround(std::clamp(value, 0.0, 255.0)));
}

inline QRgb BlendRgb(QRgb from, QRgb to, double t)
{
    const auto channel = [t](int a, int b) { return ToChannel(a + (b - a) * t); };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
        channel(qBlue(from), qBlue(to)));
}

inline QColor Blend(const QColor& from, const QColor& to, double t)
{
    return QColor(BlendRgb(from.rgb(), to.rgb(), t));
}

inline QRgb ScaleRgb(QRgb colour, double factor)
{
    return qRgb(ToChannel(qRed(colour) * factor), ToChannel(qGreen(colour) * factor),
        ToChannel(qBlue(colour) * factor));
}

// Light added the way a screen adds it: bright stays bright, never past white.
inline QRgb ScreenRgb(QRgb base, QRgb light, double amount)
{
    const auto channel = [amount](int b, int l) {
        return ToChannel(255.0 - (255.0 - b) * (255.0 - l * amount) / 255.0);
    };
    return qRgb(channel(qRed(base), qRed(light)), channel(qGreen(base), qGreen(light)),
        channel(qBlue(base), qBlue(light)));
}

inline QColor WithAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(Clamp01(alpha)));
    return colour;
}
