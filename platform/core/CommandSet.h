#pragma once
// A set of the 65536 command numbers.
#include <bitset>
#include <cstdint>
#include <initializer_list>

class TCommandSet {
public:
    TCommandSet() = default;
    TCommandSet(std::initializer_list<uint16_t> cmds) { for (auto c : cmds) bits.set(c); }
    bool Has(uint16_t cmd) const { return bits.test(cmd); }
    void EnableCmd(uint16_t cmd) { bits.set(cmd); }
    void DisableCmd(uint16_t cmd) { bits.reset(cmd); }
    void EnableCmd(const TCommandSet& s) { bits |= s.bits; }
    void DisableCmd(const TCommandSet& s) { bits &= ~s.bits; }
    void EnableAll() { bits.set(); }
    bool IsEmpty() const { return bits.none(); }
    TCommandSet& operator+=(uint16_t cmd) { EnableCmd(cmd); return *this; }
    TCommandSet& operator-=(uint16_t cmd) { DisableCmd(cmd); return *this; }
    TCommandSet& operator+=(const TCommandSet& s) { EnableCmd(s); return *this; }
    TCommandSet& operator-=(const TCommandSet& s) { DisableCmd(s); return *this; }
    TCommandSet operator&(const TCommandSet& s) const { TCommandSet r; r.bits = bits & s.bits; return r; }
    TCommandSet operator|(const TCommandSet& s) const { TCommandSet r; r.bits = bits | s.bits; return r; }
    bool operator==(const TCommandSet& s) const { return bits == s.bits; }
private:
    std::bitset<65536> bits;
};
