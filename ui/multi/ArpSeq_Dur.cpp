/*
 * A duration lane whose vertical drags need twice the pixels per unit.
 */
#include "ui/multi/ArpSeq_Dur.h"

ArpSeq_Dur::ArpSeq_Dur() : ArpSeqLane(ArpSettings::stepDuration, "Duration:", 2) {}

ArpSeq_Dur::~ArpSeq_Dur() = default;
