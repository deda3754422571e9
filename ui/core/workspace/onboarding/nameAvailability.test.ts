import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { canCreate, NameAvailabilityCheck, type Availability } from "./nameAvailability";
import type { NameCheckAnswer } from "../types";

function setup(answer: (name: string) => Promise<NameCheckAnswer>) {
  const states: Availability[] = [];
  const check = vi.fn(answer);
  const checker = new NameAvailabilityCheck(check, (state) => states.push(state));
  const last = () => states[states.length - 1];
  return { checker, check, states, last };
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe("debounced name check", () => {
  it("checks once, 350 ms after the last change, with the last name", async () => {
    const { checker, check, last } = setup(async () => ({ taken: false }));
    checker.update("Ag");
    await vi.advanceTimersByTimeAsync(200);
    checker.update("Agê");
    await vi.advanceTimersByTimeAsync(200);
    checker.update("Agência");
    await vi.advanceTimersByTimeAsync(349);
    expect(check).not.toHaveBeenCalled();
    expect(last()).toEqual({ status: "checking", name: "Agência" });
    await vi.advanceTimersByTimeAsync(1);
    expect(check).toHaveBeenCalledTimes(1);
    expect(check).toHaveBeenCalledWith("Agência");
    expect(last()).toEqual({ status: "available", name: "Agência" });
  });

  it("reports a taken name with the existing workspace's name", async () => {
    const { checker, last } = setup(async () => ({ taken: true, name: "Estúdio Aurora" }));
    checker.update("estúdio aurora");
    await vi.advanceTimersByTimeAsync(350);
    expect(last()).toEqual({ status: "taken", name: "estúdio aurora", existing: "Estúdio Aurora" });
  });

  it.each([
    ["a one-character name", "A"],
    ["an empty name", ""],
    ["the collaborator choice (no name to check)", undefined],
  ])("sends no check for %s", async (_case, name) => {
    const { checker, check, last } = setup(async () => ({ taken: false }));
    checker.update(name);
    await vi.advanceTimersByTimeAsync(1000);
    expect(check).not.toHaveBeenCalled();
    expect(last()).toEqual({ status: "idle" });
  });

  it("a failed check claims nothing: no availability, and creating stays possible", async () => {
    const { checker, last } = setup(async () => Promise.reject(new Error("Sem conexão")));
    checker.update("Agência Nova");
    await vi.advanceTimersByTimeAsync(350);
    expect(last()).toEqual({ status: "unknown", name: "Agência Nova" });
    expect(canCreate("Agência Nova", last()!)).toBe(true);
  });

  it("drops an answer that arrives after a newer change", async () => {
    let release!: (answer: NameCheckAnswer) => void;
    const { checker, states, last } = setup(
      (name) => (name === "Aurora" ? new Promise((resolve) => (release = resolve)) : Promise.resolve({ taken: false })),
    );
    checker.update("Aurora");
    await vi.advanceTimersByTimeAsync(350);
    checker.update("Auroras");
    release({ taken: true, name: "Aurora" });
    await vi.advanceTimersByTimeAsync(0);
    expect(states.some((s) => s.status === "taken")).toBe(false);
    await vi.advanceTimersByTimeAsync(350);
    expect(last()).toEqual({ status: "available", name: "Auroras" });
  });

  it("a cancelled check never fires", async () => {
    const { checker, check } = setup(async () => ({ taken: false }));
    checker.update("Agência");
    checker.cancel();
    await vi.advanceTimersByTimeAsync(1000);
    expect(check).not.toHaveBeenCalled();
  });
});

describe("create button", () => {
  it.each<[string, string, Availability, boolean]>([
    ["available", "Nova", { status: "available", name: "Nova" }, true],
    ["taken", "Nova", { status: "taken", name: "Nova", existing: "Nova" }, false],
    ["still checking", "Nova", { status: "checking", name: "Nova" }, false],
    ["one character", "N", { status: "idle" }, false],
  ])("%s: %s", (_case, name, availability, enabled) => {
    expect(canCreate(name, availability)).toBe(enabled);
  });
});
