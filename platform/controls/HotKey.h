#pragma once
// Hot letters of control texts ("~O~k") and the rule for who takes a hot key.
#include <string_view>

#include "platform/core/Keys.h"
#include "platform/views/View.h"

// The letter after the first "~", upper-cased (code page 866), or 0 when there is none.
uint8_t HotKey(std::string_view text);


// True when event is the hot key of a text with this hot letter: its Alt key in any
// phase, or the plain letter when plainToo (the owner post-processes, or the control
// has the focus).
bool IsHotKeyEvent(const TEvent& event, uint8_t hot, bool plainToo);

// A control that answers hot keys. When two controls of a group share a hot letter,
// the first of them in item order (Tab order) takes it, whatever order the group
// offers the key in.
class THotKeyed {
public:
    virtual ~THotKeyed() = default;
    // Whether this control would act on the key press now.
    virtual bool TakesHotKey(const TEvent& event) const = 0;
};

// True when a sibling before self in its owner's item order would take the key.
bool EarlierSiblingTakes(const TView* self, const TEvent& event);

// Whether the screen is monochrome, where controls mark their state with characters.
bool ShowMarkers();
