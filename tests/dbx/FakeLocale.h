// A locale with exactly the items a test gives; every other item is unreadable.
#pragma once

#include "DbxLocale.h"

#include <map>

class FakeLocale : public LocaleItemProvider {
public:
    explicit FakeLocale(std::map<unsigned long, wxString> items = {}) : m_items(std::move(items)) { Install(this); }
    ~FakeLocale() override { Install(nullptr); }
    bool GetItem(unsigned long item, wxString& text) override {
        auto it = m_items.find(item);
        if (it == m_items.end()) return false;
        text = it->second;
        return true;
    }
    std::map<unsigned long, wxString> m_items;
};
