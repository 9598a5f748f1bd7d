/*
 * Copies what Qt reports about each serial port into the program's own DetectedPort, so callers
 * need no Qt types.
 */
#include "serial/QtPortEnumerator.h"

#include <QSerialPortInfo>

std::vector<DetectedPort> QtPortEnumerator::AvailablePorts()
{
    std::vector<DetectedPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        DetectedPort port;
        port.Name = info.portName().toStdString();
        port.Description = info.description().toStdString();
        port.Manufacturer = info.manufacturer().toStdString();
        // Qt returns 0 for a missing identifier; checking first leaves the optional empty instead.
        if (info.hasVendorIdentifier())
            port.VendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.ProductId = info.productIdentifier();
        ports.push_back(std::move(port));
    }
    return ports;
}
