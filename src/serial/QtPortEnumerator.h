#pragma once

#include "serial/PortEnumerator.h"

// The ports QSerialPortInfo finds.
class QtPortEnumerator final : public PortEnumerator {
public:
    std::vector<DetectedPort> AvailablePorts() override;
};
