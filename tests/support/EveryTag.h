#pragma once
// A template holding every tag of the tag table, each on a line after its
// name ("WEBOUTTEMP: ~~WEBOUTTEMP~~"), between a head and a tail.
#include <QByteArray>

QByteArray everyTag(const QByteArray& head, const QByteArray& lineEnd, const QByteArray& tail);
