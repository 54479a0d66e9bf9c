#pragma once
// The location dialog's world map, drawn by the program itself: plate carree,
// two pixels per degree (721 x 360), land outlines from a small table of
// coastline points, a dashed 30-degree grid labelled at the edges.
#include <QImage>

QImage drawWorldMap();
