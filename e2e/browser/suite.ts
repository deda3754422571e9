import type { Browser, BrowserContext, Page } from "playwright-core";
import type { DevserverProcess } from "./devserverProcess.ts";

export interface Suite {
  browser: Browser;
  api: DevserverProcess;
  uiBase: string;
}

export interface TestContext extends Suite {
  page: Page;
  context: BrowserContext;
}

export interface BrowserTest {
  name: string;
  run(t: TestContext): Promise<void>;
}
