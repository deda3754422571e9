import { describe, expect, it } from "vitest";
import { Channel, ChannelSequencer } from "./channel";
import { FakeHost } from "./testing/fakeHost";

const msg = (index: number, message: unknown = `m${index}`) => ({ index, message });
const end = (index: number) => ({ index, end: true });

describe("channel ordering", () => {
  it.each([
    ["in order", [msg(0), msg(1), end(2)], ["m0", "m1"], true],
    ["reversed: everything waits for index 0", [end(2), msg(1), msg(0)], ["m0", "m1"], true],
    ["a gap holds later messages back", [msg(0), msg(2), msg(3)], ["m0"], false],
    ["the end marker waits for the messages before it", [msg(0), end(2)], ["m0"], false],
    ["a repeated index is delivered once", [msg(0), msg(0), msg(1, "first"), msg(1, "second"), msg(2)], ["m0", "first", "m2"], false],
    ["a held index keeps its first copy", [msg(1, "first"), msg(1, "second"), msg(0)], ["m0", "first"], false],
    ["nothing after the end marker", [msg(0), end(1), msg(2)], ["m0"], true],
    [
      "malformed packets are ignored",
      [null, "text", { index: -1, message: "x" }, { index: 0.5, message: "x" }, { index: 0 }, msg(0)],
      ["m0"],
      false,
    ],
    ["falsy messages are messages", [msg(0, 0), msg(1, null), msg(2, "")], [0, null, ""], false],
  ])("%s", (_name, packets, delivered, ended) => {
    const sequencer = new ChannelSequencer();
    const seen: unknown[] = [];
    for (const packet of packets) seen.push(...sequencer.push(packet).deliver);
    expect(seen).toEqual(delivered);
    expect(sequencer.isEnded).toBe(ended);
  });

  it("hands each message on at the moment its turn comes", () => {
    const sequencer = new ChannelSequencer();
    expect(sequencer.push(msg(2)).deliver).toEqual([]);
    expect(sequencer.push(msg(1)).deliver).toEqual([]);
    expect(sequencer.push(msg(0)).deliver).toEqual(["m0", "m1", "m2"]);
    expect(sequencer.push(end(3))).toEqual({ deliver: [], ended: true });
  });
});

describe("Channel", () => {
  it("travels as its callback id and drops its callback after the end marker", async () => {
    const host = new FakeHost().answer("plugin:test|stream", () => null);
    const received: unknown[] = [];
    const channel = new Channel(host, (message) => received.push(message));

    await host.invoke("plugin:test|stream", { onEvent: channel });
    expect(host.callsTo("plugin:test|stream")).toEqual([{ onEvent: `__CHANNEL__:${channel.id}` }]);

    host.callBack(channel.id, msg(1, "second"));
    host.callBack(channel.id, end(2));
    expect(received).toEqual([]);
    expect(host.callbacks.has(channel.id)).toBe(true);

    host.callBack(channel.id, msg(0, "first"));
    expect(received).toEqual(["first", "second"]);
    expect(host.callbacks.has(channel.id)).toBe(false);
  });
});
