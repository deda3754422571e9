/** Product-wide settings, one text value per key. */
export interface SettingTable {
  key: string;
  value: string;
}

declare module "../db/tables.ts" {
  interface Tables {
    settings: SettingTable;
  }
}
