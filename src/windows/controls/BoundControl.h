#pragma once

// A control that shows a field of its data source's current row and writes what the user
// typed back to that field when the user leaves it.
class BoundControl {
public:
    virtual ~BoundControl() = default;
    // Writes the control's text to its field, if it changed; a text the field refuses is an error.
    virtual void writeToField() = 0;
    // Whether the user typed something that has not reached the field yet.
    virtual bool hasUnwrittenText() const = 0;
    // Drops what the user typed: the control shows the field's value again.
    virtual void dropUnwrittenText() = 0;
};
