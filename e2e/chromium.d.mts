export const CHROMIUM_ARGS: string[];
export function chromiumPath(): string;
export function freePort(): Promise<number>;
