/*
 * Tests EventWord's 64-bit packing: type from bit 48 upward, a 16-bit source at bit 32, a 12-bit
 * kind at bit 20, a 4-bit subNumber at bit 16, and a signed 16-bit value in the low bits. It
 * checks round trips through encode and decode, including extreme and negative field values.
 */
#include "ui/widgets/EventWord.h"

#include <gtest/gtest.h>

TEST(EventWordTest, FieldsSurviveEncodeAndDecode)
{
    // Cases cover the field limits: source 65535, kind 4095, and a value ranging from -32768 to
    // 32767.
    const EventWord cases[] = {
        {7, 11, 11, 4, 1234},     {17, 84, 3, 15, -1}, {19, 255, 4095, 0, 0}, {13, 0, 11, 3, -32768},
        {88, 65535, 0, 9, 32767}, {1, 1, 1, 1, -2},    {-1, 0, 0, 0, 5}, // a negative type reads back as
                                                                         // written
    };
    for (const auto& e : cases)
    {
        const auto decoded = EventWord::decode(e.encode());
        EXPECT_EQ(decoded, e) << "type " << e.type << " source " << e.source << " value " << e.value;
    }
}

TEST(EventWordTest, NegativeValueDoesNotBorrowFromHigherFields)
{
    const auto word = EventWord::encode(7, 2, 3, 4, -1);
    EXPECT_EQ(word >> 48, 7);
    EXPECT_EQ((word >> 32) & 0xFFFF, 2);
    EXPECT_EQ((word >> 20) & 0xFFF, 3);
    EXPECT_EQ((word >> 16) & 0xF, 4);
    // The value -1 occupies only the low 16 bits as 0xFFFF and leaves the fields above untouched,
    // so decode has to restore the sign itself.
    EXPECT_EQ(word & 0xFFFF, 0xFFFF);
}

TEST(EventWordTest, FieldsAreMaskedToTheirWidths)
{
    // A kind or sub-number too wide for its field must not spill into others.
    const auto decoded = EventWord::decode(EventWord::encode(5, 6, 0x1FFF, 0x1F, 9));
    EXPECT_EQ(decoded.type, 5);
    EXPECT_EQ(decoded.source, 6);
    EXPECT_EQ(decoded.kind, 0xFFF);
    EXPECT_EQ(decoded.subNumber, 0xF);
    EXPECT_EQ(decoded.value, 9);
}
