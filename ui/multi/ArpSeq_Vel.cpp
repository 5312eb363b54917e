/*
 * A velocity lane whose vertical drags need twice the pixels per unit.
 */
#include "ui/multi/ArpSeq_Vel.h"

ArpSeq_Vel::ArpSeq_Vel() : ArpSeqLane(ArpSettings::stepVelocity, "Velocity:", 2) {}

ArpSeq_Vel::~ArpSeq_Vel() = default;
