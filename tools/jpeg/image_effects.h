// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <cstdint>

// Finishing passes shared by the scenes. They work on Format_RGB32 pictures.

// A fine luminance grain: flat gradients look printed rather than computed.
void AddGrain(QImage& image, double amplitude, uint32_t seed);

// Darkens the corners a little, drawing the eye to the middle of the scene.
void AddVignette(QImage& image, double strength);

// A soft round light (sun, moon halo, lamp): the colour fading to nothing at the radius.
void PaintGlow(QPainter& painter, QPointF centre, double radius, const QColor& colour,
    QPainter::CompositionMode mode = QPainter::CompositionMode_Screen);

// Still water below a shore line: the rows above are mirrored into it, broken by ripples
// that grow towards the viewer, and mixed with the water's own colour.
struct WaterLook {
    int surfaceY; // the mirror line; water fills the rows below it
    QColor waterColour;
    double reflectionAtSurface; // 0..1: how much of the mirror shows far away
    double reflectionNear; // and at the bottom of the picture
    double rippleWidth; // sideways shift in pixels at the bottom of the picture
    double rippleShade; // 0..1: how much the wave fronts darken and lighten the water
    uint32_t seed;
};
void ReflectIntoWater(QImage& image, const WaterLook& look);
