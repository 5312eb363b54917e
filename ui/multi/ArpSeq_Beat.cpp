/*
 * A beat lane whose vertical drags need twice the pixels per unit.
 */
#include "ui/multi/ArpSeq_Beat.h"

ArpSeq_Beat::ArpSeq_Beat() : ArpSeqLane(ArpSettings::beat, "Beat:", 2) {}

ArpSeq_Beat::~ArpSeq_Beat() = default;
