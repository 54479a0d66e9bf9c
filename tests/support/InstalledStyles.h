#pragma once
// The styles a desktop may bring (those installed here), each made afresh
// for a test of its own widgets.
#include <QStyle>
#include <QStyleFactory>

#include <memory>
#include <vector>

inline std::vector<std::unique_ptr<QStyle>> installedStyles()
{
    std::vector<std::unique_ptr<QStyle>> all;
    for (const char* name : {"Fusion", "Windows", "Adwaita"})
        if (QStyle* s = QStyleFactory::create(QString::fromLatin1(name)))
            all.emplace_back(s);
    return all;
}
