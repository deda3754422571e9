// A stand-in for the injected bridge, for tests: records every call (with its
// arguments serialised as the real transport does, so channels appear as
// their "__CHANNEL__:" text) and lets a test answer and call back.
import type { HostInternals } from "../internals";

export interface RecordedCall {
  operation: string;
  args: Record<string, unknown>;
}

type Answer = (args: Record<string, unknown>) => unknown;

export class FakeHost implements HostInternals {
  readonly calls: RecordedCall[] = [];
  readonly callbacks = new Map<number, (payload: unknown) => void>();
  readonly metadata = { currentWindow: { label: "main" } };
  private readonly answers = new Map<string, Answer>();
  private nextCallbackId = 1;

  /** How the host answers an operation: a value, a promise, or a thrown text (a rejection). */
  answer(operation: string, answer: Answer): this {
    this.answers.set(operation, answer);
    return this;
  }

  invoke(operation: string, args: Record<string, unknown> = {}): Promise<unknown> {
    this.calls.push({ operation, args: JSON.parse(JSON.stringify(args)) as Record<string, unknown> });
    const answer = this.answers.get(operation);
    if (!answer) return Promise.reject(`operation "${operation}" is not permitted`);
    try {
      return Promise.resolve(answer(args));
    } catch (reason) {
      return Promise.reject(reason);
    }
  }

  transformCallback(callback: (payload: unknown) => void): number {
    const id = this.nextCallbackId++;
    this.callbacks.set(id, callback);
    return id;
  }

  unregisterCallback(id: number): void {
    this.callbacks.delete(id);
  }

  /** Calls a registered page callback as the host would; false when none is registered under that id. */
  callBack(id: number, payload: unknown): boolean {
    const callback = this.callbacks.get(id);
    callback?.(payload);
    return callback !== undefined;
  }

  operations(): string[] {
    return this.calls.map((call) => call.operation);
  }

  callsTo(operation: string): Record<string, unknown>[] {
    return this.calls.filter((call) => call.operation === operation).map((call) => call.args);
  }
}

