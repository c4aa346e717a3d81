/*
 * Writes a WAV file holding a 440 Hz tone for tests that play sound. The RIFF header goes out
 * field by field in little-endian order, followed by one 16-bit sample per frame.
 */
#pragma once

#include <QDataStream>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>

namespace varoziz::test {

constexpr int ToneRate = 44100;

// A short 440 Hz sine tone as 16-bit mono PCM WAV, made here rather than checked in.
inline void writeToneWav(const QString& path, double seconds) {
    const int frames = static_cast<int>(ToneRate * seconds);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    // Each 16-bit mono frame takes two bytes, so half a second is 22050 frames and 44100 bytes.
    const quint32 dataBytes = static_cast<quint32>(frames) * 2;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(ToneRate) << quint32(ToneRate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (int i = 0; i < frames; ++i)
        out << static_cast<qint16>(12000 * std::sin(2 * M_PI * 440.0 * i / ToneRate));
}

} // namespace varoziz::test
